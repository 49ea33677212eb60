/*
 * Declares a form whose public members are the targets a window definition names. The constructor
 * leaves the control pointers null; loading looks the names up through Published and sets them,
 * after which Loaded can use them. User actions then arrive through the bound handlers, which read
 * one control and update others.
 */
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

class TForm1 : public ui::TForm {
 public:
  // Must equal the class on the first line of the definition, since the loader refuses a
  // definition written for another class.
  static constexpr const char* kClassName = "TForm1";
  const char* ClassName() const override { return kClassName; }
  explicit TForm1(ui::TComponent* owner) : TForm(owner) {}
  const ui::PublishedTable& Published() const override;
  void Loaded() override;

  // Published fields, set by loading the window definition.
  ui::TPageControl* PageControl1 = nullptr;
  ui::TTabSheet* TabSheet1 = nullptr;
  ui::TTabSheet* TabSheet2 = nullptr;
  ui::TLabel* Label2 = nullptr;
  ui::TEdit* Edit1 = nullptr;
  ui::TButton* Button1 = nullptr;
  // The label that most handlers change, and that CheckBox2 hides.
  ui::TLabel* Label1 = nullptr;
  ui::TLabel* Label3 = nullptr;
  ui::TComboBox* ComboBox1 = nullptr;
  ui::TLabel* Label4 = nullptr;
  ui::TTrackBar* TrackBar1 = nullptr;
  ui::TLabel* Label5 = nullptr;
  ui::TCheckBox* CheckBox2 = nullptr;
  ui::TGroupBox* GroupBox1 = nullptr;
  ui::TRadioButton* RadioButton1 = nullptr;
  ui::TRadioButton* RadioButton2 = nullptr;
  ui::TRadioButton* RadioButton3 = nullptr;
  ui::TEdit* Edit2 = nullptr;
  ui::TUpDown* UpDown1 = nullptr;
  ui::TCheckBox* CheckBox1 = nullptr;
  ui::TLabel* Label6 = nullptr;
  ui::TButton* Button2 = nullptr;
  ui::TLabel* Label7 = nullptr;

  // Published handlers, bound by the window definition.
  void FormCreate(ui::TObject* Sender);
  void Button1Click(ui::TObject* Sender);
  void Edit1Change(ui::TObject* Sender);
  void ComboBox1Change(ui::TObject* Sender);
  // Takes an extra argument because the spin buttons' event passes one; the loader rejects a
  // handler whose parameters do not fit its event.
  void UpDown1Click(ui::TObject* Sender, ui::TUDBtnType Button);
  void TrackBar1Change(ui::TObject* Sender);
  void CheckBox1Click(ui::TObject* Sender);
  void CheckBox2Click(ui::TObject* Sender);
  void RadioButton1Click(ui::TObject* Sender);
  void RadioButton2Click(ui::TObject* Sender);
  void RadioButton3Click(ui::TObject* Sender);
  void Button2Click(ui::TObject* Sender);
};

// Defined as null in Unit1.cpp.
extern TForm1* Form1;
