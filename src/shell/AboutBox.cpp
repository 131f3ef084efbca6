/*
 * Builds the fixed-size About dialog: the program icon on the left, then a text column with name,
 * version and purpose, and an OK button that accepts the dialog.
 */
#include "shell/AboutBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/Artwork.h"
#include "shell/ControlIds.h"
#include "ui/KeyboardAccess.h"

namespace kestrix::shell {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(IdName(kIdAboutDialog));
  setWindowTitle(tr("About Kestrix"));
  setWindowIcon(ProgramIcon());

  auto* picture = new QLabel(this);
  picture->setPixmap(ProgramIconPixmap(64));
  picture->setAlignment(Qt::AlignTop);
  picture->setAccessibleName(tr("Kestrix icon"));

  // One version, the one kestrix-cli --version and the package give; the
  // main window's caption keeps its historical "1.0a".
  auto* name = new QLabel(QStringLiteral("<b>Kestrix</b> by Jat"), this);
  name->setObjectName(QStringLiteral("programName"));
  auto* version = new QLabel(tr("Version %1").arg(QStringLiteral(KESTRIX_VERSION)), this);
  version->setObjectName(QStringLiteral("version"));
  auto* purpose = new QLabel(tr("Edits the flash images of classic Nokia phones: fonts, texts, "
                                "ringtones, operator names and menu pictures."),
                             this);
  purpose->setObjectName(QStringLiteral("purpose"));
  purpose->setWordWrap(true);
  // Without a minimum width, the word-wrapped label could wrap the purpose into a tall, narrow
  // column.
  purpose->setMinimumWidth(300);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(IdName(kIdOk));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(version);
  texts->addSpacing(6);
  texts->addWidget(purpose);
  texts->addStretch();

  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addSpacing(12);
  // The stretch factor lets the text column, not the picture, take any extra width.
  top->addLayout(texts, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  // SetFixedSize makes the dialog take its layout's size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ui::AddKeyboardAccess(this);
}

}  // namespace kestrix::shell
