#pragma once

#include <QDialog>

namespace kestrix::shell {

// "About Kestrix": the program's name, version and what it does.
class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace kestrix::shell
