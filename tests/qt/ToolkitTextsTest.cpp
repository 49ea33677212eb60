// The texts Qt draws by itself, such as the fields' context menus, are
// Russian like the window's own whatever the process's locale is.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "tests/support/QtWindow.h"

namespace {

// What a context menu's entries say, without their accelerator marks and
// shortcut columns.
QStringList EntriesOf(QMenu& menu) {
  QStringList entries;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    entries << action->text().section(u'\t', 0, 0).remove(u'&');
  }
  return entries;
}

// Written in Russian: Cyrillic letters and no Latin ones. The words are the
// translators' and change between Qt releases ("Отменить действие" in 6.4).
bool Russian(const QString& text) {
  bool cyrillic = false;
  for (QChar c : text) {
    if (c.isLetter() && c.script() == QChar::Script_Latin) return false;
    cyrillic = cyrillic || c.script() == QChar::Script_Cyrillic;
  }
  return cyrillic;
}

class ToolkitTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A user whose locale is not Russian.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    window = ui::testing::StartMainWindow();
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    ui::testing::StopMainWindow();
    QLocale::setDefault(QLocale::system());
  }
  QWidget* window = nullptr;
};

TEST_F(ToolkitTextsTest, FieldContextMenusAreRussian) {
  struct Field {
    const char* name;
    QLineEdit* edit;
  };
  const Field fields[] = {
      {"Edit1", window->findChild<QLineEdit*>("Edit1")},
      {"Edit2", window->findChild<QLineEdit*>("Edit2")},
      {"ComboBox1", window->findChild<QComboBox*>("ComboBox1")
                        ? window->findChild<QComboBox*>("ComboBox1")->lineEdit()
                        : nullptr},
  };
  for (const Field& field : fields) {
    ASSERT_NE(field.edit, nullptr) << field.name;
    std::unique_ptr<QMenu> menu(field.edit->createStandardContextMenu());
    const QStringList entries = EntriesOf(*menu);
    // Undo, Redo, Cut, Copy, Paste, Delete, Select All.
    EXPECT_EQ(entries.size(), 7) << field.name;
    for (const QString& entry : entries)
      EXPECT_TRUE(Russian(entry)) << field.name << ": " << entry.toStdString();
  }
}

}  // namespace
