#pragma once
// The main window: one page of controls that act on Label1, and a second
// page that answers its "OK" button.
#include "ui/core/TButton.h"
#include "ui/core/TCheckBox.h"
#include "ui/core/TComboBox.h"
#include "ui/core/TEdit.h"
#include "ui/core/TForm.h"
#include "ui/core/TGroupBox.h"
#include "ui/core/TLabel.h"
#include "ui/core/TPageControl.h"
#include "ui/core/TRadioButton.h"
#include "ui/core/TTrackBar.h"
#include "ui/core/TUpDown.h"

using namespace ui;

class TForm1 : public TForm {
 public:
  static constexpr const char* kClassName = "TForm1";
  const char* ClassName() const override { return kClassName; }
  explicit TForm1(TComponent* owner) : TForm(owner) {}
  const PublishedTable& Published() const override;
  void Loaded() override;

  // Published fields, set by loading the window definition.
  TPageControl* PageControl1 = nullptr;
  TTabSheet* TabSheet1 = nullptr;
  TTabSheet* TabSheet2 = nullptr;
  TLabel* Label2 = nullptr;
  TEdit* Edit1 = nullptr;
  TButton* Button1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label3 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TLabel* Label4 = nullptr;
  TTrackBar* TrackBar1 = nullptr;
  TLabel* Label5 = nullptr;
  TCheckBox* CheckBox2 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TRadioButton* RadioButton1 = nullptr;
  TRadioButton* RadioButton2 = nullptr;
  TRadioButton* RadioButton3 = nullptr;
  TEdit* Edit2 = nullptr;
  TUpDown* UpDown1 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TLabel* Label6 = nullptr;
  TButton* Button2 = nullptr;
  TLabel* Label7 = nullptr;

  // Published handlers, bound by the window definition.
  void FormCreate(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Edit1Change(TObject* Sender);
  void ComboBox1Change(TObject* Sender);
  void UpDown1Click(TObject* Sender, TUDBtnType Button);
  void TrackBar1Change(TObject* Sender);
  void CheckBox1Click(TObject* Sender);
  void CheckBox2Click(TObject* Sender);
  void RadioButton1Click(TObject* Sender);
  void RadioButton2Click(TObject* Sender);
  void RadioButton3Click(TObject* Sender);
  void Button2Click(TObject* Sender);
};

extern TForm1* Form1;
