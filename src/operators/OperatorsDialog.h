#pragma once

#include <QDialog>

#include "core/FlashImage.h"
#include "operators/OperatorEditorState.h"
#include "ui/Ui.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kestrix {
namespace ui {
class EditGuard;
class LeftOutNote;
}

// "Operators": countries and their network operators with their codes,
// added, renamed, recoded and removed in the image's table, and the whole
// operator section exchanged with a file.
class OperatorsDialog : public QDialog {
  Q_OBJECT

 public:
  OperatorsDialog(FlashImage& image, OperatorTable& table, const ui::Ui& ui, QWidget* parent = nullptr);

 public Q_SLOTS:
  void AddCountry();
  void DeleteCountry();
  void AddOperator();
  void DeleteOperator();
  void SaveAll();
  void LoadAll();
  void accept() override;

 private:
  void BuildControls();
  void RefreshCountryList();
  void ShowCountry();
  void RefreshOperatorList();
  void ShowOperator();
  void CountrySelected(int row);
  void OperatorSelected(int row);
  void CountryNameEdited(const QString& text);
  void CountryCodeEdited(const QString& text);
  void OperatorNameEdited(const QString& text);
  void OperatorCodeEdited(const QString& text);
  void Warn(const std::string& message);
  QString CodeRefusal(QLineEdit* field) const;
  // The code the state holds, shown again after a refusal; the entry ends.
  void ShowKeptCode(QLineEdit* field);
  QString CodeMessage(bool country, const std::string& message) const;

  ui::Ui ui_;
  OperatorEditorState state_;
  // Set while the dialog itself fills the lists, so their selection signals
  // are not taken for the user's.
  bool filling_ = false;

  QListWidget* countries_ = nullptr;
  QPushButton* addCountry_ = nullptr;
  QPushButton* deleteCountry_ = nullptr;
  QListWidget* operators_ = nullptr;
  QPushButton* addOperator_ = nullptr;
  QPushButton* deleteOperator_ = nullptr;
  QLineEdit* operatorName_ = nullptr;
  QLineEdit* operatorCode_ = nullptr;
  QLineEdit* countryName_ = nullptr;
  QLineEdit* countryCode_ = nullptr;
  ui::LeftOutNote* countryNameNote_ = nullptr;
  ui::LeftOutNote* operatorNameNote_ = nullptr;
  ui::EditGuard* guard_ = nullptr;
};

}  // namespace kestrix
