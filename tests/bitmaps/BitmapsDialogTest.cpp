// The "Menu bitmaps" dialog on demo images: drawing with the mouse, the
// tools, the size fields and their room refusals, the file buttons through
// the scripted ui, and OK/Cancel through the main window's Bitmaps button.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWheelEvent>

#include "bitmaps/BitmapFiles.h"
#include "bitmaps/BitmapFixture.h"
#include "bitmaps/BitmapsControlIds.h"
#include "bitmaps/BitmapsDialog.h"
#include "bitmaps/Bmp1.h"
#include "bitmaps/SaveAllDialog.h"
#include "gui/DialogTestSupport.h"
#include "gui/GuiTestSupport.h"
#include "gui/MarkingTranslator.h"
#include "shell/EditorTable.h"
#include "shell/MainWindow.h"
#include "ui/PixelZoom.h"
#include "ui/ScriptedUi.h"
#include "ui/Translations.h"
#include "ui/ToolButton.h"

using namespace kestrix;
using namespace kestrix::guitest;
using namespace kestrix::bitmap_ids;
using namespace kestrix::save_all_ids;

namespace {

using Cells = std::vector<Cell>;

// The middle of a cell at the grid's current zoom.
QPoint CellCentre(const QWidget* grid, Cell cell) {
  const int pitch = static_cast<const BitmapGrid*>(grid)->pitch();
  return {pitch * cell.x + pitch / 2, pitch * cell.y + pitch / 2};
}

void Mouse(QWidget* widget, QEvent::Type type, Cell cell, Qt::MouseButton button, Qt::MouseButtons held) {
  const QPointF local = CellCentre(widget, cell);
  QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void Press(QWidget* grid, Cell cell, Qt::MouseButton button = Qt::LeftButton) {
  Mouse(grid, QEvent::MouseButtonPress, cell, button, button);
}
void Drag(QWidget* grid, Cell cell, Qt::MouseButtons held = Qt::LeftButton) {
  Mouse(grid, QEvent::MouseMove, cell, Qt::NoButton, held);
}

Cells SetPixels(const MenuBitmap& bitmap) {
  Cells set;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (GetPixel(bitmap, Cell{x, y})) set.push_back(Cell{x, y});
    }
  }
  return set;
}

void Blank(MenuBitmap& bitmap) { std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), std::uint8_t{0}); }

void AnswerSaveAll(SaveAllDialog::Mode mode, const QString& prefix = {}) {
  WhenModal<SaveAllDialog>([mode, prefix](SaveAllDialog& dialog) {
    Control<QRadioButton>(dialog, mode == SaveAllDialog::kSeparateFiles ? kIdSeparateFiles : kIdOneSheet)->setChecked(true);
    if (!prefix.isEmpty()) Control<QLineEdit>(dialog, kIdPrefix)->setText(prefix);
    dialog.accept();
  });
}

std::int32_t FirstLooseId(const MenuBitmapTable& bitmaps) { return bitmaps.tableBitmapCount; }

}  // namespace

Q_DECLARE_METATYPE(kestrix::Cell)
Q_DECLARE_METATYPE(Cells)

class BitmapsDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  FlashImage image_;
  MenuBitmapTable bitmaps_;
  std::unique_ptr<ui::ScriptedUi> scripted_;
  std::unique_ptr<BitmapsDialog> dialog_;

  QString Path(const QString& name) const { return dir_.filePath(name); }

  void Open(const std::string& model = "3310") {
    image_ = DemoImage(model);
    QCOMPARE(testing::ParseInto(image_, bitmaps_), 0);
    image_.fileName = Path(QStringLiteral("phone.v5.fls")).toStdString();
    scripted_ = std::make_unique<ui::ScriptedUi>();
    dialog_ = std::make_unique<BitmapsDialog>(image_, bitmaps_, scripted_->services());
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  void Select(int id) { Control<QComboBox>(*dialog_, kIdBitmapId)->setCurrentIndex(id); }
  MenuBitmap& Current() { return dialog_->editor().current(); }
  int Field(int id) { return Control<QSpinBox>(*dialog_, id)->value(); }

 private Q_SLOTS:
  void cleanup() {
    dialog_.reset();
    ui::InstallTranslations(QStringLiteral("en"));
    if (scripted_) QVERIFY(!scripted_->HasUnusedAnswers());
  }

  void opensOnTheFirstBitmapWithThePencil() {
    Open();
    auto* ids = Control<QComboBox>(*dialog_, kIdBitmapId);
    QCOMPARE(ids->count(), static_cast<int>(bitmaps_.menuBitmaps.size()));
    QCOMPARE(ids->itemText(0), QStringLiteral("000"));
    QCOMPARE(ids->itemText(10), QStringLiteral("00A"));
    QCOMPARE(ids->currentIndex(), 0);
    QCOMPARE(Field(kIdWidth), static_cast<int>(bitmaps_.menuBitmaps[0].width));
    QCOMPARE(Field(kIdHeight), static_cast<int>(bitmaps_.menuBitmaps[0].height));
    QVERIFY(Control<ui::ToolButton>(*dialog_, kIdPencil)->pushed());
    for (int id : {1078, 1079, 1080}) QVERIFY(!Control<ui::ToolButton>(*dialog_, id)->pushed());
    for (int id : {1077, 1078, 1079, 1080}) {
      auto* tool = Control<ui::ToolButton>(*dialog_, id);
      QVERIFY(!tool->accessibleName().isEmpty());
      QCOMPARE(tool->picture().size(), QSize(32, 32));
    }
  }

  void pencilSetsWithLeftAndClearsWithRight() {
    Open();
    Blank(Current());
    QWidget* grid = dialog_->grid();
    Press(grid, Cell{2, 1});
    Drag(grid, Cell{3, 1});
    Drag(grid, Cell{4, 2}, Qt::NoButton);  // moving without a button only shows where
    QCOMPARE(SetPixels(Current()), (Cells{{2, 1}, {3, 1}}));
    QCOMPARE(Control<QLineEdit>(*dialog_, kIdColumn)->text(), QStringLiteral("4"));
    QCOMPARE(Control<QLineEdit>(*dialog_, kIdRow)->text(), QStringLiteral("2"));
    QCOMPARE(grid->cursor().hotSpot(), QPoint(1, 1));

    Press(grid, Cell{2, 1}, Qt::RightButton);
    QCOMPARE(SetPixels(Current()), (Cells{{3, 1}}));
    Drag(grid, Cell{3, 1}, Qt::RightButton);
    QVERIFY(SetPixels(Current()).empty());

    // Outside the picture nothing is drawn and the cursor is the arrow.
    const Cell outside{Current().width + 2, 0};
    Press(grid, outside);
    Drag(grid, outside);
    QVERIFY(SetPixels(Current()).empty());
    QCOMPARE(grid->cursor().shape(), Qt::ArrowCursor);
  }

  void gridAndPreviewShowThePicture() {
    Open();
    Blank(Current());
    Press(dialog_->grid(), Cell{1, 2});
    const QImage grid = dialog_->grid()->grab().toImage();
    const QImage preview = dialog_->preview()->grab().toImage();
    const int w = Current().width;
    const int h = Current().height;
    const int p = dialog_->grid()->pitch();
    QCOMPARE(grid.pixelColor(p * 1 + 2, p * 2 + 2), QColor(Qt::black));  // set: filled
    QCOMPARE(grid.pixelColor(p * 0 + 2, p * 0 + 2), QColor(Qt::white));  // clear: white inside
    QCOMPARE(grid.pixelColor(p * 0, p * 0 + 2), QColor(Qt::black));      // with a black border
    if (p * w + 3 < grid.width()) QCOMPARE(grid.pixelColor(p * w + 3, 2), QColor(192, 192, 192));  // the rest is silver
    if (p * h + 3 < grid.height()) QCOMPARE(grid.pixelColor(2, p * h + 3), QColor(192, 192, 192));
    QCOMPARE(preview.pixelColor(2 * 1 + 1, 2 * 2 + 1), QColor(Qt::black));
    QCOMPARE(preview.pixelColor(0, 0), QColor(192, 192, 192));
  }

  // Fit is the default: the largest integer pitch that shows the whole
  // picture in the view. Ctrl+wheel and + / - / 0 change it; the mouse
  // keeps hitting the cell drawn under it, and the coordinates follow.
  void zoom() {
    Open();
    Blank(Current());
    auto* grid = dialog_->grid();
    const int w = Current().width;
    const int h = Current().height;
    QVERIFY(grid->fitting());
    const int fit = grid->pitch();
    QCOMPARE(fit, ui::FitPitch(w, h, QSize(BitmapGrid::kAreaWidth, BitmapGrid::kAreaHeight)));
    QVERIFY(fit > kGridPitch);
    QVERIFY(fit * w + 1 <= BitmapGrid::kAreaWidth && fit * h + 1 <= BitmapGrid::kAreaHeight);

    QTest::keyClick(grid, Qt::Key_Plus);
    QVERIFY(grid->pitch() > fit);
    QVERIFY(!grid->fitting());
    QCOMPARE(grid->size(), QSize(grid->pitch() * w + 1, grid->pitch() * h + 1).expandedTo(
                               QSize(BitmapGrid::kAreaWidth, BitmapGrid::kAreaHeight)));
    for (int i = 0; i < 3; ++i) {
      QWheelEvent wheel(QPointF(5, 5), grid->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                        Qt::ControlModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(grid, &wheel);
    }
    const int small = grid->pitch();
    QVERIFY(small < fit);
    const Cell target{std::min(5, w - 1), std::min(3, h - 1)};
    Press(grid, target);
    QCOMPARE(SetPixels(Current()), Cells{target});
    Drag(grid, target, Qt::NoButton);
    QCOMPARE(Control<QLineEdit>(*dialog_, kIdColumn)->text(), QString::number(target.x));
    QCOMPARE(Control<QLineEdit>(*dialog_, kIdRow)->text(), QString::number(target.y));
    // The drawing follows the pitch: the set cell is black inside.
    QCOMPARE(grid->grab().toImage().pixelColor(CellCentre(grid, target)), QColor(Qt::black));
    QTest::keyClick(grid, Qt::Key_0);
    QVERIFY(grid->fitting());
    QCOMPARE(grid->pitch(), fit);
    // Another size fits anew.
    Control<QSpinBox>(*dialog_, kIdWidth)->setValue(80);
    QCOMPARE(grid->pitch(), ui::FitPitch(80, h, QSize(BitmapGrid::kAreaWidth, BitmapGrid::kAreaHeight)));
  }

  // A fast drag, one move far from the press, joins the two with the
  // cells of a line, with either button.
  void aFastDragLeavesNoGaps() {
    Open();
    Blank(Current());
    QWidget* grid = dialog_->grid();
    Press(grid, Cell{0, 0});
    Drag(grid, Cell{6, 3});
    Drag(grid, Cell{6, 5});
    QCOMPARE(SetPixels(Current()),
             (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {6, 4}, {6, 5}}));
    Mouse(grid, QEvent::MouseButtonRelease, Cell{6, 5}, Qt::LeftButton, Qt::NoButton);
    Press(grid, Cell{6, 5}, Qt::RightButton);
    Drag(grid, Cell{6, 3}, Qt::RightButton);
    QCOMPARE(SetPixels(Current()), (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    // Moving without a button and pressing again starts a new line.
    Mouse(grid, QEvent::MouseButtonRelease, Cell{6, 3}, Qt::RightButton, Qt::NoButton);
    Drag(grid, Cell{0, 5}, Qt::NoButton);
    Press(grid, Cell{0, 6});
    QCOMPARE(SetPixels(Current()).size(), std::size_t{7});
  }

  // Every stroke, shape, size change and load is an undo step: Ctrl+Z
  // gives back the exact bytes, Ctrl+Shift+Z and Ctrl+Y the edit, and an
  // undo brings the bitmap it changed back into view.
  void undoAndRedo() {
    Open();
    QApplication::setActiveWindow(dialog_.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    QWidget* grid = dialog_->grid();
    grid->setFocus();
    const std::vector<MenuBitmap> original = bitmaps_.menuBitmaps;

    // A pencil stroke over pixels both set and clear.
    Press(grid, Cell{0, 1});
    for (int x = 1; x < std::min(8, int{Current().width}); ++x) Drag(grid, Cell{x, 1});
    Mouse(grid, QEvent::MouseButtonRelease, Cell{7, 1}, Qt::LeftButton, Qt::NoButton);
    const std::vector<MenuBitmap> stroked = bitmaps_.menuBitmaps;
    QVERIFY(stroked != original);
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(bitmaps_.menuBitmaps == original);
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(bitmaps_.menuBitmaps == stroked);

    // A rectangle, then a height change on another bitmap.
    Control<QPushButton>(*dialog_, 1079)->click();
    Press(grid, Cell{0, 0});
    Drag(grid, Cell{3, 3});
    Mouse(grid, QEvent::MouseButtonRelease, Cell{3, 3}, Qt::LeftButton, Qt::NoButton);
    const std::vector<MenuBitmap> shaped = bitmaps_.menuBitmaps;
    QVERIFY(shaped != stroked);
    Select(2);
    Control<QSpinBox>(*dialog_, kIdHeight)->setValue(Current().height + 9);
    QCOMPARE(dialog_->undoStack()->count(), 3);

    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(bitmaps_.menuBitmaps == shaped);
    QCOMPARE(Field(kIdHeight), int{bitmaps_.menuBitmaps[2].height});
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(bitmaps_.menuBitmaps == stroked);
    QCOMPARE(dialog_->editor().currentId(), 0);  // the shape's bitmap is shown again
    QCOMPARE(Control<QComboBox>(*dialog_, kIdBitmapId)->currentIndex(), 0);
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(bitmaps_.menuBitmaps == shaped);
    // A click that changes nothing is no step.
    Control<QPushButton>(*dialog_, kIdPencil)->click();
    const int steps = dialog_->undoStack()->count();
    Press(grid, Cell{0, 0});  // set already by the rectangle
    Mouse(grid, QEvent::MouseButtonRelease, Cell{0, 0}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(dialog_->undoStack()->count(), steps);
  }

  // The preview shows a new height at once, before any stroke: rows cut
  // off turn silver, and so do the rows a larger height adds while blank.
  void previewFollowsTheHeightAtOnce() {
    Open();
    std::fill(Current().pixels.begin(), Current().pixels.end(), std::uint8_t{0xFF});
    dialog_->preview()->update();
    const int h = Current().height;
    QVERIFY(h >= 4);
    auto* height = Control<QSpinBox>(*dialog_, kIdHeight);
    height->setValue(2);
    QImage preview = dialog_->preview()->grab().toImage();
    QCOMPARE(preview.pixelColor(1, 2 * 1 + 1), QColor(Qt::black));
    QCOMPARE(preview.pixelColor(1, 2 * 2 + 1), QColor(192, 192, 192));
    // Typed into the field it shows at once, before the value is taken
    // (which waits for the end of typing, so "12" never passes through 1).
    QApplication::setActiveWindow(dialog_.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    height->setFocus();
    height->selectAll();
    QTest::keyClicks(height, "4");
    QCOMPARE(Current().height, 2);
    preview = dialog_->preview()->grab().toImage();
    QCOMPARE(preview.pixelColor(1, 2 * 3 + 1), QColor(Qt::black));  // the band still holds the bits
    QCOMPARE(preview.pixelColor(1, 2 * 4 + 1), QColor(192, 192, 192));
    QTest::keyClick(height, Qt::Key_Tab);
    QCOMPARE(Current().height, 4);
    QCOMPARE(dialog_->preview()->grab().toImage(), preview);
  }

  // The information line shows the size and the bytes it takes, with the
  // room a loose bitmap has.
  void informationLineShowsSizeAndRoom() {
    Open();
    auto* info = Control<QLineEdit>(*dialog_, kIdInfo);
    const MenuBitmap& table = Current();
    QCOMPARE(info->text(), QString(u8"%1 × %2 pixels, %3 bytes")
                               .arg(table.width)
                               .arg(table.height)
                               .arg(table.width * ((table.height + 7) / 8)));
    Select(FirstLooseId(bitmaps_) + 2);
    const MenuBitmap& loose = Current();
    QVERIFY(loose.room > 0);
    QVERIFY2(info->text().endsWith(QStringLiteral(" bytes of %1 bytes of room").arg(loose.room)),
             qPrintable(info->text()));
    Control<QSpinBox>(*dialog_, kIdWidth)->setValue(1);
    QVERIFY2(info->text().startsWith(QString(u8"1 × %1 pixels, %2 bytes of").arg(loose.height).arg((loose.height + 7) / 8)),
             qPrintable(info->text()));
  }

  // A table entry whose picture address is 0 keeps its ID but shows as an
  // empty area: nothing to draw, resize or exchange, and the information
  // line says why. Save all passes it by and says so.
  void aBitmapWithoutAPictureShowsEmpty() {
    Open("5110");  // its demo table holds such an entry, second to last
    const std::int32_t id = bitmaps_.tableBitmapCount - 2;
    QVERIFY(bitmaps_.menuBitmaps[static_cast<std::size_t>(id)].noPicture);
    QCOMPARE(Control<QComboBox>(*dialog_, kIdBitmapId)->itemText(id), QStringLiteral("009"));
    Select(id);
    const QString info = Control<QLineEdit>(*dialog_, kIdInfo)->text();
    QVERIFY2(info.contains(QStringLiteral("picture address is 0")), qPrintable(info));
    for (int control : {kIdWidth, kIdHeight, 1066, 1067}) QVERIFY(!Control<QWidget>(*dialog_, control)->isEnabled());
    const auto before = bitmaps_.menuBitmaps;
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) Press(dialog_->grid(), Cell{0, 0}, button);
    Drag(dialog_->grid(), Cell{1, 1});
    QVERIFY(bitmaps_.menuBitmaps == before);
    // The next bitmap has a picture again.
    Select(id + 1);
    for (int control : {kIdWidth, kIdHeight, 1066, 1067}) QVERIFY(Control<QWidget>(*dialog_, control)->isEnabled());

    const QString prefix = Path(QStringLiteral("all"));
    AnswerSaveAll(SaveAllDialog::kSeparateFiles, prefix);
    Control<QPushButton>(*dialog_, kIdSaveAll)->click();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(bitmaps_.menuBitmaps.size()); ++i) {
      QCOMPARE(QFile::exists(QString::fromStdString(BitmapFileName(prefix.toStdString(), i))), i != id);
    }
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QCOMPARE(scripted_->messages().back().kind, ui::MessageKind::Information);
    QVERIFY2(scripted_->messages().back().text.contains(QStringLiteral("Bitmap 9 was left out")),
             qPrintable(scripted_->messages().back().text));
  }

  // Not a check: the dialog at its default zoom, for a person to look at.
  void screenshots() {
    const QByteArray folder = qgetenv("KESTRIX_SCREENSHOTS");
    if (folder.isEmpty()) QSKIP("KESTRIX_SCREENSHOTS names no folder");
    Open();
    ScreenShot(*dialog_, QString::fromLocal8Bit(folder) + "/bitmaps-default-zoom.png");
    Select(FirstLooseId(bitmaps_));
    ScreenShot(*dialog_, QString::fromLocal8Bit(folder) + "/bitmaps-loose-default-zoom.png");
    Open("5110");
    Select(bitmaps_.tableBitmapCount - 2);
    ScreenShot(*dialog_, QString::fromLocal8Bit(folder) + "/bitmaps-no-picture.png");
  }

  void shapes_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<Cell>("from");
    QTest::addColumn<Cell>("to");
    QTest::addColumn<Cells>("expected");
    QTest::newRow("line") << 1078 << Cell{0, 0} << Cell{4, 2} << Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
    QTest::newRow("line of one cell") << 1078 << Cell{3, 3} << Cell{3, 3} << Cells{{3, 3}};
    QTest::newRow("rectangle, corners swapped")
        << 1079 << Cell{2, 2} << Cell{0, 0} << Cells{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    // Every x and y that is a multiple of 3 is left out, corners included.
    QTest::newRow("dotted rectangle") << 1080 << Cell{0, 0} << Cell{6, 3}
                                      << Cells{{1, 0}, {2, 0}, {4, 0}, {5, 0}, {0, 1}, {6, 1}, {0, 2}, {6, 2},
                                               {1, 3}, {2, 3}, {4, 3}, {5, 3}};
  }
  void shapes() {
    QFETCH(int, button);
    QFETCH(Cell, from);
    QFETCH(Cell, to);
    QFETCH(Cells, expected);
    Open();
    Blank(Current());
    QWidget* grid = dialog_->grid();
    Control<QPushButton>(*dialog_, button)->click();
    QVERIFY(Control<ui::ToolButton>(*dialog_, button)->pushed());
    QVERIFY(!Control<ui::ToolButton>(*dialog_, kIdPencil)->pushed());

    Press(grid, from);
    QVERIFY(SetPixels(Current()).empty());  // nothing before the mouse moves
    Drag(grid, Cell{7, 5});  // an intermediate shape, replaced by the next move
    QCOMPARE(grid->cursor().hotSpot(), QPoint(15, 15));
    Drag(grid, to);
    QCOMPARE(SetPixels(Current()), expected);

    // The right button takes the shape back, also after the release.
    Mouse(grid, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    Press(grid, to, Qt::RightButton);
    QVERIFY(SetPixels(Current()).empty());
  }

  void aShapeNeverTouchesAnotherBitmap() {
    Open();
    Blank(Current());
    Control<QPushButton>(*dialog_, 1079)->click();
    Press(dialog_->grid(), Cell{0, 0});
    Drag(dialog_->grid(), Cell{2, 2});
    Select(1);
    const std::vector<std::uint8_t> other = Current().pixels;
    Drag(dialog_->grid(), Cell{3, 3});
    Press(dialog_->grid(), Cell{1, 1}, Qt::RightButton);
    QCOMPARE(Current().pixels, other);
    Select(0);
    QCOMPARE(SetPixels(Current()).size(), std::size_t{8});
  }

  void sizeChanges_data() {
    QTest::addColumn<bool>("loose");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("shown");  // what the field shows afterwards; -1: the old value
    QTest::newRow("table bitmap, any width") << false << kIdWidth << 120 << true << 120;
    QTest::newRow("table bitmap, low 8 bits of 300") << false << kIdWidth << 300 << true << 44;
    QTest::newRow("table bitmap, any height") << false << kIdHeight << 90 << true << 90;
    QTest::newRow("loose bitmap, width beyond its room") << true << kIdWidth << 200 << false << -1;
    QTest::newRow("loose bitmap, height beyond its room") << true << kIdHeight << 200 << false << -1;
    QTest::newRow("loose bitmap, narrower") << true << kIdWidth << 2 << true << 2;
  }
  void sizeChanges() {
    QFETCH(bool, loose);
    QFETCH(int, field);
    QFETCH(int, typed);
    QFETCH(bool, taken);
    QFETCH(int, shown);
    Open();
    if (loose) Select(FirstLooseId(bitmaps_));
    QCOMPARE(Current().room != 0, loose);
    const MenuBitmap before = Current();
    const int old = Field(field);

    Control<QSpinBox>(*dialog_, field)->setValue(typed);

    QCOMPARE(Field(field), taken ? shown : old);
    if (!taken) {
      QCOMPARE(Current().width, before.width);
      QCOMPARE(Current().height, before.height);
      QCOMPARE(Current().pixels, before.pixels);
    }
    const int now = field == kIdWidth ? Current().width : Current().height;
    QCOMPARE(now, Field(field));
  }

  void theArrowsStepInsideTheRanges() {
    Open();
    auto* width = Control<QSpinBox>(*dialog_, kIdWidth);
    auto* height = Control<QSpinBox>(*dialog_, kIdHeight);
    width->setValue(87);
    width->stepUp();
    QCOMPARE(width->value(), 87);
    height->setValue(1);
    height->stepDown();
    QCOMPARE(height->value(), 1);
  }

  void sharedDataWarning() {
    Open();
    // Point the second loose bitmap's entry at the first one's picture.
    const MenuBitmap& first = bitmaps_.menuBitmaps[static_cast<std::size_t>(FirstLooseId(bitmaps_))];
    const MenuBitmap& second = bitmaps_.menuBitmaps[static_cast<std::size_t>(FirstLooseId(bitmaps_) + 1)];
    std::copy_n(image_.data().begin() + first.dataOffset, 4, image_.data().begin() + second.dataOffset);
    auto* info = Control<QLineEdit>(*dialog_, kIdInfo);
    Select(FirstLooseId(bitmaps_));
    // The warning comes first; the size and room follow it.
    QVERIFY2(info->text().startsWith(QStringLiteral("WARNING!!! This bitmap has the same data with an other.   (")),
             qPrintable(info->text()));
    QVERIFY(info->text().endsWith(QString::fromStdString(dialog_->editor().SizeText()) + ')'));
    Select(FirstLooseId(bitmaps_) + 2);
    QCOMPARE(info->text(), QString::fromStdString(dialog_->editor().SizeText()));
  }

  // The information line is the dialog's own sentence, so it reaches the
  // user's language: a table bitmap, a loose one with its room, and the
  // shared-data warning before the size.
  void informationLineInTheLanguage() {
    Open();
    const guitest::MarkingTranslator marking(QStringLiteral("kestrix::BitmapsDialog"));
    auto* info = Control<QLineEdit>(*dialog_, kIdInfo);
    for (const int id : {FirstLooseId(bitmaps_), 0}) {
      Select(id);
      QCOMPARE(info->text(), '[' + QString::fromStdString(dialog_->editor().SizeText()) + ']');
    }
    const MenuBitmap& first = bitmaps_.menuBitmaps[static_cast<std::size_t>(FirstLooseId(bitmaps_))];
    const MenuBitmap& second = bitmaps_.menuBitmaps[static_cast<std::size_t>(FirstLooseId(bitmaps_) + 1)];
    std::copy_n(image_.data().begin() + first.dataOffset, 4, image_.data().begin() + second.dataOffset);
    Select(FirstLooseId(bitmaps_) + 1);
    QVERIFY2(info->text().startsWith(QStringLiteral("[WARNING!!! This bitmap has the same data with an other.]   ([")),
             qPrintable(info->text()));
  }

  void saveToBmpWritesThePicture() {
    Open();
    Select(5);
    const QString file = Path(QStringLiteral("five.bmp"));
    scripted_->QueueFileName(file);
    Control<QPushButton>(*dialog_, kIdSaveToBmp)->click();

    QCOMPARE(scripted_->fileDialogs().size(), std::size_t{1});
    const auto& request = scripted_->fileDialogs()[0];
    QVERIFY(request.save);
    QCOMPARE(request.request.defaultSuffix, QStringLiteral("bmp"));
    QCOMPARE(request.request.initialPath, Path(QStringLiteral("phone_bitmap005.bmp")));
    QCOMPARE(request.request.filters.front().text, QStringLiteral("Bitmap files (*.bmp)"));
    const auto read = ReadBmp1(file.toStdString());
    QVERIFY(read.ok());
    QCOMPARE(read.value().width, static_cast<int>(Current().width));
    QCOMPARE(read.value().rows, BandsToRows(Current().pixels, Current().width, Current().height));
  }

  void loadFromBmp_data() {
    QTest::addColumn<bool>("loose");
    QTest::addColumn<int>("width");  // 0: not a BMP at all
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("message");  // empty: taken
    QTest::newRow("a 1-bit BMP") << false << 20 << 9 << QString();
    // The fixed words stay the first line; the second says which file and why.
    QTest::newRow("not a BMP") << false << 0 << 0
                               << QStringLiteral("File doesn't valid!\n") + Path(QStringLiteral("in.bmp")) + QStringLiteral(": ");
    QTest::newRow("wider than 255") << false << 300 << 4 << QStringLiteral("(1 to 255 each way)");
    QTest::newRow("more than the room") << true << 64 << 40 << QStringLiteral("room for");
  }
  void loadFromBmp() {
    QFETCH(bool, loose);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, message);
    Open();
    if (loose) Select(FirstLooseId(bitmaps_));
    const QString file = Path(QStringLiteral("in.bmp"));
    std::vector<std::uint8_t> rows;
    if (width > 0) {
      rows.assign(static_cast<std::size_t>(Bmp1Stride(width) * height), 0);
      rows[0] = 0x80;  // the bottom row's first pixel
      QVERIFY(WriteBmp1(file.toStdString(), rows, width, height).ok());
    } else {
      QFile text(file);
      QVERIFY(text.open(QIODevice::WriteOnly));
      text.write("not a picture");
    }
    const MenuBitmap before = Current();
    scripted_->QueueFileName(file);
    Control<QPushButton>(*dialog_, kIdLoadFromBmp)->click();

    QCOMPARE(scripted_->fileDialogs().size(), std::size_t{1});
    QVERIFY(!scripted_->fileDialogs()[0].save);
    QCOMPARE(scripted_->fileDialogs()[0].request.filters.front().text, QStringLiteral("BMP files (*.bmp)"));
    if (message.isEmpty()) {
      QVERIFY(scripted_->messages().empty());
      QCOMPARE(Field(kIdWidth), width);
      QCOMPARE(Field(kIdHeight), height);
      QCOMPARE(SetPixels(Current()), (Cells{{0, height - 1}}));
    } else {
      QCOMPARE(scripted_->messages().size(), std::size_t{1});
      QCOMPARE(scripted_->messages()[0].kind, ui::MessageKind::Error);
      QVERIFY2(scripted_->messages()[0].text.contains(message), qPrintable(scripted_->messages()[0].text));
      QCOMPARE(Current().width, before.width);
      QCOMPARE(Current().pixels, before.pixels);
    }
    // A load taken is one undo step, which gives the old picture and size
    // back; a refused one is none.
    QCOMPARE(dialog_->undoStack()->count(), message.isEmpty() ? 1 : 0);
    if (message.isEmpty()) {
      dialog_->undoStack()->undo();
      QVERIFY(Current() == before);
      QCOMPARE(Field(kIdWidth), int{before.width});
      QCOMPARE(Field(kIdHeight), int{before.height});
    }
  }

  void saveAllAndLoadAllAsSeparateFiles() {
    Open();
    const QString prefix = Path(QStringLiteral("set"));
    AnswerSaveAll(SaveAllDialog::kSeparateFiles, prefix);
    Control<QPushButton>(*dialog_, kIdSaveAll)->click();
    for (std::size_t id = 0; id < bitmaps_.menuBitmaps.size(); ++id) {
      QVERIFY(QFile::exists(QString::fromStdString(BitmapFileName(prefix.toStdString(), static_cast<std::int32_t>(id)))));
    }
    QVERIFY(scripted_->fileDialogs().empty());

    // Only the files of IDs 0 and 2 remain; bitmap 1 keeps its own picture.
    const auto original = bitmaps_.menuBitmaps;
    for (std::size_t id = 1; id < bitmaps_.menuBitmaps.size(); ++id) {
      if (id != 2) QFile::remove(QString::fromStdString(BitmapFileName(prefix.toStdString(), static_cast<std::int32_t>(id))));
    }
    for (MenuBitmap& bitmap : bitmaps_.menuBitmaps) Blank(bitmap);
    AnswerSaveAll(SaveAllDialog::kSeparateFiles, prefix);
    Control<QPushButton>(*dialog_, kIdLoadAll)->click();
    QVERIFY(scripted_->messages().empty());
    QCOMPARE(SetPixels(bitmaps_.menuBitmaps[0]), SetPixels(original[0]));
    QVERIFY(SetPixels(bitmaps_.menuBitmaps[1]).empty());
    QCOMPARE(SetPixels(bitmaps_.menuBitmaps[2]), SetPixels(original[2]));
  }

  // Files in the way (folders of the files' names) do not stop the others;
  // the message names each file not written.
  void saveAllWritesWhatItCanAndNamesTheRest() {
    Open();
    const QString prefix = Path(QStringLiteral("blocked"));
    const auto name = [&](std::int32_t id) { return QString::fromStdString(BitmapFileName(prefix.toStdString(), id)); };
    const std::int32_t count = static_cast<std::int32_t>(bitmaps_.menuBitmaps.size());
    QVERIFY(count > 3);
    QDir().mkpath(name(0));
    QDir().mkpath(name(2));
    AnswerSaveAll(SaveAllDialog::kSeparateFiles, prefix);
    Control<QPushButton>(*dialog_, kIdSaveAll)->click();
    for (std::int32_t id = 0; id < count; ++id) {
      QCOMPARE(QFileInfo(name(id)).isFile(), id != 0 && id != 2);
    }
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    const QString text = scripted_->messages()[0].text;
    QCOMPARE(scripted_->messages()[0].kind, ui::MessageKind::Error);
    QVERIFY2(text.startsWith(QStringLiteral("2 of %1 bitmaps could not be saved:").arg(count)), qPrintable(text));
    QVERIFY2(text.contains(name(0)) && text.contains(name(2)) && !text.contains(name(1)), qPrintable(text));
  }

  void saveAllProposesTheStem() {
    Open();
    WhenModal<SaveAllDialog>([this](SaveAllDialog& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Save all bitmap as.."));
      QCOMPARE(dialog.prefix(), Path(QStringLiteral("phone")));
      QVERIFY(Control<QRadioButton>(dialog, kIdSeparateFiles)->isChecked());
      QVERIFY(!Control<QLineEdit>(dialog, kIdPrefix)->isReadOnly());
      Control<QRadioButton>(dialog, kIdOneSheet)->setChecked(true);
      QVERIFY(Control<QLineEdit>(dialog, kIdPrefix)->isReadOnly());
      dialog.reject();
    });
    Control<QPushButton>(*dialog_, kIdSaveAll)->click();
    QVERIFY(scripted_->fileDialogs().empty());  // Cancel ends the action
  }

  void theSheetRoundTrips() {
    Open();
    const QString sheet = Path(QStringLiteral("all.bmp"));
    AnswerSaveAll(SaveAllDialog::kOneSheet);
    scripted_->QueueFileName(sheet);
    Control<QPushButton>(*dialog_, kIdSaveAll)->click();
    QCOMPARE(scripted_->fileDialogs().back().request.initialPath, Path(QStringLiteral("phone_bitmaps.bmp")));
    QVERIFY(QFile::exists(sheet));

    const auto original = bitmaps_.menuBitmaps;
    for (MenuBitmap& bitmap : bitmaps_.menuBitmaps) Blank(bitmap);
    AnswerSaveAll(SaveAllDialog::kOneSheet);
    scripted_->QueueFileName(sheet);
    Control<QPushButton>(*dialog_, kIdLoadAll)->click();
    QVERIFY(scripted_->messages().empty());
    for (std::size_t id = 0; id < original.size(); ++id) QCOMPARE(SetPixels(bitmaps_.menuBitmaps[id]), SetPixels(original[id]));
    // The view shows what the sheet brought back.
    QCOMPARE(dialog_->grid()->grab().toImage().pixelColor(CellCentre(dialog_->grid(), SetPixels(Current()).front())), QColor(Qt::black));
  }

  void aSheetTooShortIsReported() {
    Open();
    const QString sheet = Path(QStringLiteral("short.bmp"));
    const std::vector<std::uint8_t> rows(static_cast<std::size_t>(Bmp1Stride(640) * 3), 0);
    QVERIFY(WriteBmp1(sheet.toStdString(), rows, 640, 3).ok());
    const auto before = bitmaps_.menuBitmaps[0].pixels;
    AnswerSaveAll(SaveAllDialog::kOneSheet);
    scripted_->QueueFileName(sheet);
    Control<QPushButton>(*dialog_, kIdLoadAll)->click();
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QCOMPARE(scripted_->messages()[0].text, QStringLiteral("File isn't valid!"));
    QCOMPARE(scripted_->messages()[0].kind, ui::MessageKind::Error);
    QCOMPARE(bitmaps_.menuBitmaps[0].pixels, before);
  }

  // No file action ends without a word when a file could not be written or
  // read; the messages name the file.
  void fileFailuresAreReported_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("saveAllMode");  // -1: no "Save all bitmap as.." step
    QTest::addColumn<QString>("chosen");   // the file dialog's answer or the prefix
    QTest::addColumn<QString>("message");  // the start of the one error shown
    const QString missing = Path(QStringLiteral("no-such-folder"));
    QTest::newRow("Save to BMP") << 1066 << -1 << missing + QStringLiteral("/one.bmp")
                                 << QStringLiteral("The bitmap was not saved.\n\nCannot ");
    QTest::newRow("Save all, one sheet") << 1068 << int{SaveAllDialog::kOneSheet} << missing + QStringLiteral("/all.bmp")
                                         << QStringLiteral("The bitmaps were not saved.\n\nCannot ");
    QTest::newRow("Load all, no file of the prefix")
        << 1069 << int{SaveAllDialog::kSeparateFiles} << Path(QStringLiteral("none"))
        << QStringLiteral("No file named none_bitmapNNN.bmp was found in %1; nothing was loaded.").arg(dir_.path());
    QTest::newRow("Load all, one sheet that is no BMP")
        << 1069 << int{SaveAllDialog::kOneSheet} << Path(QStringLiteral("text.bmp"))
        << QStringLiteral("File isn't valid!\n") + Path(QStringLiteral("text.bmp")) + QStringLiteral(": ");
  }
  void fileFailuresAreReported() {
    QFETCH(int, button);
    QFETCH(int, saveAllMode);
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    Open();
    QFile text(Path(QStringLiteral("text.bmp")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    text.close();
    const auto before = bitmaps_.menuBitmaps;
    if (saveAllMode >= 0) {
      AnswerSaveAll(static_cast<SaveAllDialog::Mode>(saveAllMode),
                    saveAllMode == SaveAllDialog::kSeparateFiles ? chosen : QString());
    }
    if (saveAllMode != SaveAllDialog::kSeparateFiles) scripted_->QueueFileName(chosen);
    Control<QPushButton>(*dialog_, button)->click();
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QCOMPARE(scripted_->messages()[0].kind, ui::MessageKind::Error);
    QVERIFY2(scripted_->messages()[0].text.startsWith(message), qPrintable(scripted_->messages()[0].text));
    QVERIFY(bitmaps_.menuBitmaps == before);
  }

  // Load all takes every file there is; one that is there but does not read
  // is named, so a damaged file is not taken for a left-out bitmap.
  void loadAllNamesAFileItCouldNotRead() {
    Open();
    const std::string prefix = Path(QStringLiteral("part")).toStdString();
    QVERIFY(SaveBitmapToBmp(bitmaps_.menuBitmaps[0], BitmapFileName(prefix, 0)).ok());
    const QString damaged = QString::fromStdString(BitmapFileName(prefix, 2));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("BM") > 0);
    file.close();
    const auto original = bitmaps_.menuBitmaps;
    Blank(bitmaps_.menuBitmaps[0]);
    AnswerSaveAll(SaveAllDialog::kSeparateFiles, QString::fromStdString(prefix));
    Control<QPushButton>(*dialog_, kIdLoadAll)->click();
    QCOMPARE(SetPixels(bitmaps_.menuBitmaps[0]), SetPixels(original[0]));
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    const QString shown = scripted_->messages()[0].text;
    QVERIFY2(shown.startsWith(QStringLiteral("1 file could not be read and was skipped:\n") + damaged + QStringLiteral(": ")),
             qPrintable(shown));
  }

  // The count of files that did not read takes the plural form of the
  // language shown (Russian says "2 файла" but "5 файлов"); English keeps
  // its own words for one file.
  void loadAllCountsUnreadableFilesInTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("damaged");
    QTest::addColumn<QString>("first");
    QTest::newRow("en, 1") << "en" << 1 << "1 file could not be read and was skipped:";
    QTest::newRow("en, 2") << "en" << 2 << "2 files could not be read and were skipped:";
    QTest::newRow("de, 2") << "de" << 2 << "2 Dateien konnten nicht gelesen werden und wurden übersprungen:";
    QTest::newRow("ru, 1") << "ru" << 1 << "1 файл не удалось прочитать, он пропущен:";
    QTest::newRow("ru, 2") << "ru" << 2 << "2 файла не удалось прочитать, они пропущены:";
    QTest::newRow("ru, 5") << "ru" << 5 << "5 файлов не удалось прочитать, они пропущены:";
    QTest::newRow("pl, 5") << "pl" << 5 << "Nie udało się odczytać 5 plików; pominięto je:";
  }
  void loadAllCountsUnreadableFilesInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(int, damaged);
    QFETCH(QString, first);
    QVERIFY(ui::InstallTranslations(language));
    Open();
    QVERIFY(static_cast<int>(bitmaps_.menuBitmaps.size()) >= damaged);
    // A prefix of the row's own: the files of other rows stay in the folder.
    const std::string prefix = Path(QStringLiteral("damaged-%1-%2").arg(language).arg(damaged)).toStdString();
    for (std::int32_t id = 0; id < damaged; ++id) {
      QFile file(QString::fromStdString(BitmapFileName(prefix, id)));
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write("BM") > 0);
    }
    AnswerSaveAll(SaveAllDialog::kSeparateFiles, QString::fromStdString(prefix));
    Control<QPushButton>(*dialog_, 1069)->click();
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QCOMPARE(scripted_->messages()[0].text.section(QLatin1Char('\n'), 0, 0), first);
  }

  void aParseWithoutBitmapsGivesAnEmptyEditor() {
    // A table without entries and no loose bitmaps still parses.
    image_ = DemoImage("3310");
    QCOMPARE(testing::ParseInto(image_, bitmaps_), 0);
    bitmaps_.menuBitmaps.clear();
    bitmaps_.tableBitmapCount = 0;
    scripted_ = std::make_unique<ui::ScriptedUi>();
    dialog_ = std::make_unique<BitmapsDialog>(image_, bitmaps_, scripted_->services());
    dialog_->show();
    QCOMPARE(Control<QComboBox>(*dialog_, kIdBitmapId)->count(), 0);
    Press(dialog_->grid(), Cell{0, 0});
    Drag(dialog_->grid(), Cell{1, 1});
    Control<QSpinBox>(*dialog_, kIdWidth)->setValue(9);
    for (int button : {1066, 1067, 1068, 1069}) Control<QPushButton>(*dialog_, button)->click();
    QVERIFY(scripted_->fileDialogs().empty());
    QVERIFY(bitmaps_.menuBitmaps.empty());
  }

  void enterIsOkAndEscapeCancels() {
    Open();
    QTest::keyClick(dialog_.get(), Qt::Key_Escape);
    QCOMPARE(dialog_->result(), int{QDialog::Rejected});
    Open();
    auto* width = Control<QSpinBox>(*dialog_, kIdWidth);
    const int before = Current().width;
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("33"));
    QCOMPARE(static_cast<int>(Current().width), before);  // no size while typing
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(dialog_->result(), int{QDialog::Accepted});
    QCOMPARE(static_cast<int>(Current().width), 33);  // the typed size counts
  }
};

// OK and Cancel through the main window's Bitmaps button and the real
// editor table: OK writes the edit into the image, Cancel parses it away.
class BitmapsEditorRowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void okRebuildsAndCancelDrops_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("ok");
    for (const char* model : {"3310", "6210"}) {
      QTest::newRow((std::string(model) + ", OK").c_str()) << QString::fromLatin1(model) << true;
      QTest::newRow((std::string(model) + ", Cancel").c_str()) << QString::fromLatin1(model) << false;
    }
  }
  void okRebuildsAndCancelDrops() {
    QFETCH(QString, model);
    QFETCH(bool, ok);
    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    shell::MainWindow window(scripted.services(), shell::EditorTable());
    QVERIFY(OpenDemo(window, dir, model.toStdString()));
    auto* bitmaps = Control<QPushButton>(window, shell::kIdBitmaps);
    QVERIFY(bitmaps->isEnabled());
    QVERIFY(Control<QPushButton>(window, shell::kIdViewScreen)->isEnabled());
    const bool wasSet = GetPixel(window.document().Find<MenuBitmapTable>()->menuBitmaps[0], Cell{0, 0});

    WhenModal<BitmapsDialog>([ok, wasSet](BitmapsDialog& dialog) {
      Press(dialog.grid(), Cell{0, 0}, wasSet ? Qt::RightButton : Qt::LeftButton);
      ok ? dialog.accept() : dialog.reject();
    });
    bitmaps->click();

    // The list was parsed again from the bytes after Cancel, and rebuilt
    // into them after OK; a fresh parse shows which.
    const auto reread = ParseMenuBitmaps(window.image());
    QVERIFY(reread.ok());
    QCOMPARE(GetPixel(reread.value().menuBitmaps[0], Cell{0, 0}), ok ? !wasSet : wasSet);
    const MenuBitmapTable* held = window.document().Find<MenuBitmapTable>();
    QVERIFY(held != nullptr);
    QCOMPARE(GetPixel(held->menuBitmaps[0], Cell{0, 0}), ok ? !wasSet : wasSet);
    QVERIFY(scripted.messages().empty());
  }

  // An OK that leaves every byte as it was leaves the window unmodified:
  // every bitmap looked at, a pixel drawn and taken back.
  void okWithoutAChangeKeepsTheWindowUnmodified_data() {
    AddModelRows();
  }
  void okWithoutAChangeKeepsTheWindowUnmodified() {
    QFETCH(QString, model);
    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    shell::MainWindow window(scripted.services(), shell::EditorTable());
    QVERIFY(OpenDemo(window, dir, model.toStdString()));
    const std::vector<std::uint8_t> before(window.image().data().begin(), window.image().data().end());
    WhenModal<BitmapsDialog>([](BitmapsDialog& dialog) {
      auto* ids = Control<QComboBox>(dialog, kIdBitmapId);
      for (int id = ids->count() - 1; id >= 0; --id) ids->setCurrentIndex(id);
      const bool wasSet = GetPixel(dialog.editor().current(), Cell{0, 0});
      Press(dialog.grid(), Cell{0, 0}, wasSet ? Qt::RightButton : Qt::LeftButton);
      Press(dialog.grid(), Cell{0, 0}, wasSet ? Qt::LeftButton : Qt::RightButton);
      dialog.accept();
    });
    Control<QPushButton>(window, shell::kIdBitmaps)->click();
    QVERIFY(std::equal(before.begin(), before.end(), window.image().data().begin(), window.image().data().end()));
    QVERIFY(!window.modified() && !window.isWindowModified());
    QVERIFY(scripted.messages().empty());
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int status = 0;
  {
    BitmapsDialogTest test;
    status |= QTest::qExec(&test, argc, argv);
  }
  {
    BitmapsEditorRowTest test;
    status |= QTest::qExec(&test, argc, argv);
  }
  return status;
}

#include "BitmapsDialogTest.moc"
