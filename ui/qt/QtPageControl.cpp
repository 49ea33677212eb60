// Qt peers of the page control and its pages: a tab widget whose picks go
// to the core, and the pages the sheets add to it.
#include <QTabBar>
#include <QTabWidget>

#include "ui/core/TPageControl.h"
#include "ui/qt/QtAccessible.h"
#include "ui/qt/QtFonts.h"
#include "ui/qt/QtPeer.h"
#include "ui/qt/QtPeerFactory.h"

namespace ui::qt {

namespace {

class PageControlPeer : public WidgetPeer {
 public:
  explicit PageControlPeer(TControl& c)
      : WidgetPeer(c, new QTabWidget(ParentWidgetFor(c))),
        tabs_(static_cast<QTabWidget*>(Widget())) {
    tabs_->tabBar()->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(tabs_, &QTabWidget::currentChanged, [this](int index) {
      if (syncing_) return;
      Input input;
      input.kind = InputKind::PagePicked;
      input.value = index;
      Report(input);
    });
  }
  void SetActivePage(int index) override {
    syncing_ = true;
    tabs_->setCurrentIndex(index);
    syncing_ = false;
  }
  void AddPage(QWidget* page, const String& caption) {
    syncing_ = true;
    tabs_->addTab(page, ToQ(caption));
    syncing_ = false;
  }
  void SetPageCaption(QWidget* page, const String& caption) {
    tabs_->setTabText(tabs_->indexOf(page), ToQ(caption));
  }
  void SetFocus() override { tabs_->tabBar()->setFocus(Qt::OtherFocusReason); }
  // Pages are made by the sheets, which add themselves.
  QWidget* ChildParent() const override { return tabs_; }

 private:
  QTabWidget* tabs_;
  bool syncing_ = false;
};

class TabSheetPeer : public WidgetPeer {
 public:
  explicit TabSheetPeer(TControl& c)
      : WidgetPeer(c, new QWidget), page_(static_cast<QWidget*>(Widget())) {
    page_->setAutoFillBackground(true);
    pages_ = static_cast<PageControlPeer*>(c.Parent()->Peer());
    SetPage(page_);
    pages_->AddPage(page_, c.Caption());
  }
  void SetText(const String& text) override { pages_->SetPageCaption(page_, text); }
  void SetColor(TColor color) override { SetBackground(page_, color, QPalette::Window); }
  // The tab widget places its pages and shows only the current one.
  void SetBounds(int, int, int, int) override {}
  void SetVisible(bool) override {}

 private:
  QWidget* page_;
  PageControlPeer* pages_;
};

}  // namespace

std::unique_ptr<ControlPeer> QtPeerFactory::Make(TPageControl& c) {
  return std::make_unique<PageControlPeer>(c);
}
std::unique_ptr<ControlPeer> QtPeerFactory::Make(TTabSheet& c) {
  return std::make_unique<TabSheetPeer>(c);
}

}  // namespace ui::qt
