// The Fonts editor's dialogs driven as a user would: the grid under the
// mouse, the X Size field, OK and Cancel, the file buttons and the import
// of a font installed on the computer.

#include <sys/stat.h>

#include <functional>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>

#include "core/FlashFile.h"
#include "core/HexText.h"
#include "fonts/FontCharacterViews.h"
#include "fonts/FontChoiceDialogs.h"
#include "fonts/FontEditorRules.h"
#include "fonts/FontImport.h"
#include "fonts/FontSection.h"
#include "fonts/FontsDialog.h"
#include "gui/GuiTestSupport.h"
#include "shell/MainWindow.h"
#include "ui/NumberField.h"
#include "ui/PixelZoom.h"
#include "ui/ScriptedUi.h"
#include "ui/SelectIdsDialog.h"
#include "ui/Translations.h"

using namespace kestrix;
using namespace kestrix::guitest;
using fonts::FontsDialog;

// Drives the font editor dialog with simulated mouse clicks, key presses and button clicks, then
// reads the results straight back from the FontModel the dialog edits in place. Before each test
// slot, init() builds a fresh demo flash image, parses its fonts and shows a FontsDialog over
// them. After each slot, cleanup() destroys the dialog and checks that the scripted UI services
// used every queued answer and left no request unanswered. File, font and message requests go
// through that ScriptedUi queue and record. Nested modal dialogs are handled by WhenModal
// callbacks. The metatype declaration lets Qt::MouseButton serve as a data-driven test column.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// Runs `act` on the next modal dialog once its event loop has started.
void WhenModal(std::function<void(QDialog&)> act) {
  // A zero-delay single shot fires only once an event loop runs. Here that is the modal dialog's
  // own loop, started by the click that follows WhenModal, so the callback must be queued before
  // that click and then finds the new dialog as the active modal widget.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    act(*dialog);
  });
}

// Looks the button up by its control id and fails the current test if there is none; click() emits
// the same signals a real press would.
void Click(QWidget& dialog, int id) {
  auto* button = Control<QAbstractButton>(dialog, id);
  QVERIFY(button);
  button->click();
}


// The middle of a cell at the grid's current zoom.
QPoint CellCentreIn(const fonts::FontGridView* grid, int column, int row) {
  // The pitch is the cell size in pixels at the current zoom; with pitch 20, column 3 and row 4
  // give the point (70, 90).
  const int pitch = grid->pitch();
  return QPoint(column * pitch + pitch / 2, row * pitch + pitch / 2);
}

// Each row is a bit mask with column 0 in the least significant bit, so a row value of 0x0005 has
// columns 0 and 2 dark; at() throws on a row past the character's height.
bool Dark(const FontChar& ch, int column, int row) {
  return ((static_cast<unsigned>(ch.rows.at(static_cast<std::size_t>(row))) >> column) & 1u) != 0;
}

// The import tests render with this family and skip when it is absent, since their expected pixels
// depend on it.
bool HasDejaVu() { return QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")); }

// A pixel size rather than a point size keeps the rendered height in pixels the same on every
// screen resolution.
QFont DejaVu(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

// Each private slot is a test; Qt Test calls init before and cleanup after every one, and each
// _data slot feeds its rows to the slot of the same name.
class FontsDialogTest : public QObject {
  Q_OBJECT

 private:
  // Holds every file the tests write. The image's file name points inside it, so save and load
  // dialogs start here.
  QTemporaryDir dir_;
  // Answers file, font and message requests from queued answers and records each request for the
  // checks.
  std::unique_ptr<ui::ScriptedUi> scripted_;
  std::unique_ptr<FlashImage> image_;
  // The dialog is given this model and edits it in place. Members are destroyed in reverse order,
  // so dialog_ always goes before fonts_ and image_.
  FontModel fonts_;
  std::unique_ptr<FontsDialog> dialog_;

  // at() throws rather than reading past the model if the dialog's set index were out of range.
  FontSet& Set() { return fonts_.sets.at(dialog_->currentSet()); }
  // A reference into fonts_, so edits made through the dialog show up here at once.
  FontChar& Current() { return Set().chars.at(dialog_->currentCharacter()); }
  QLineEdit* XSize() { return Control<QLineEdit>(*dialog_, fonts::kIdXSize); }
  QComboBox* Ids() { return Control<QComboBox>(*dialog_, fonts::kIdCharacterIds); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QPoint CellCentre(int column, int row) const { return CellCentreIn(dialog_->grid(), column, row); }

  // Items start with the four-digit hex code, and may be followed by the glyph; 'W' gives "0057",
  // which matches "0057  W" by prefix. Choosing the index makes the dialog switch characters, and
  // the final check confirms the model character now shown.
  void SelectCharacter(std::uint16_t id) {
    const int index = Ids()->findText(QString::fromStdString(FormatHex(id, 4)), Qt::MatchStartsWith);
    QVERIFY(index >= 0);
    Ids()->setCurrentIndex(index);
    QCOMPARE(Current().id, id);
  }

 private Q_SLOTS:
  // Every slot starts from the unedited demo image, so tests never see each other's edits.
  void init() {
    scripted_ = std::make_unique<ui::ScriptedUi>();
    image_ = std::make_unique<FlashImage>(DemoImage());
    // Places the image in the temporary folder so that default paths derived from its name land
    // there too.
    image_->fileName = Path(QStringLiteral("phone.fls")).toStdString();
    auto parsed = ParseFonts(*image_);
    QVERIFY(parsed.ok());
    fonts_ = std::move(parsed.value());
    dialog_ = std::make_unique<FontsDialog>(*image_, fonts_, scripted_->services());
    dialog_->show();
    // Waiting for exposure gives the grid its size and fitted pitch before any mouse event is
    // sent.
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  // Resetting first closes the dialog, so nothing more can be asked of the scripted services
  // before they are checked. Every queued answer must have been used, and no request may have gone
  // without one.
  void cleanup() {
    dialog_.reset();
    QVERIFY(!scripted_->HasUnusedAnswers());
    QCOMPARE(scripted_->unanswered(), 0);
  }

  void showsSetsAndTheFirstCharacter() {
    auto* sets = Control<QListWidget>(*dialog_, fonts::kIdFontSets);
    QCOMPARE(sets->count(), static_cast<int>(fonts_.sets.size()));
    // Row 1 is the set the picture and import tests use; its Y size is 10.
    QCOMPARE(sets->item(1)->text(), QStringLiteral("Normal/Normal"));
    sets->setCurrentRow(1);
    QCOMPARE(dialog_->currentSet(), std::size_t{1});
    QCOMPARE(Control<QLineEdit>(*dialog_, fonts::kIdSizeName)->text(), QStringLiteral("Normal"));
    QCOMPARE(Control<QLineEdit>(*dialog_, fonts::kIdCharacterCount)->text(), QString::number(Set().chars.size()));
    QCOMPARE(Ids()->count(), static_cast<int>(Set().chars.size()));
    QCOMPARE(Ids()->itemText(0), QStringLiteral("0020"));
    // The last entry, 0x0104, shows its glyph after the code, so the list is not limited to ASCII.
    QCOMPARE(Ids()->itemText(Ids()->count() - 1), QString(u8"0104  Ą"));
    SelectCharacter('W');
    QCOMPARE(XSize()->text(), QString::number(Current().xSize));
    QCOMPARE(Control<QLineEdit>(*dialog_, fonts::kIdYSize)->text(), QStringLiteral("10"));
    // Showing the dialog again starts over at the set's first character.
    dialog_->hide();
    dialog_->show();
    QCOMPARE(dialog_->currentCharacter(), std::size_t{0});
    QCOMPARE(Ids()->currentIndex(), 0);
  }

  // startDark is what the whole row is set to beforehand, and endDark is what the touched cells
  // must become.
  void gridEditing_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("drag");
    QTest::addColumn<bool>("startDark");
    QTest::addColumn<bool>("endDark");
    QTest::newRow("left click sets") << Qt::LeftButton << false << false << true;
    QTest::newRow("right click clears") << Qt::RightButton << false << true << false;
    QTest::newRow("left drag draws a line") << Qt::LeftButton << true << false << true;
    QTest::newRow("right drag erases") << Qt::RightButton << true << true << false;
  }
  // Row 2 is filled with startDark, and then a stroke goes from column 0 to column `last`. Without
  // a drag `last` is 0: the move loop still sends one move at column 0's centre, and only column 0
  // may change. With a drag, moves every 3 pixels cover each column up to the last. Every other
  // column of the row keeps startDark, and every other row keeps its bits, so a stroke touches
  // only its own row.
  void gridEditing() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, drag);
    QFETCH(bool, startDark);
    QFETCH(bool, endDark);
    SelectCharacter('W');
    FontChar& ch = Current();
    const int row = 2;
    for (int c = 0; c < ch.xSize; ++c) SetPixel(ch, {c, row}, startDark);
    const std::vector<std::uint16_t> before = ch.rows;
    QWidget* grid = dialog_->grid();

    const int last = drag ? ch.xSize - 1 : 0;
    QTest::mousePress(grid, button, {}, CellCentre(0, row));
    for (int x = CellCentre(0, row).x(); x <= CellCentre(last, row).x(); x += 3) {
      // Move events name no changed button but carry the held button in their button state, as a
      // real drag does.
      QMouseEvent move(QEvent::MouseMove, QPointF(x, CellCentre(0, row).y()),
                       grid->mapToGlobal(QPointF(x, CellCentre(0, row).y())), Qt::NoButton, button, Qt::NoModifier);
      QApplication::sendEvent(grid, &move);
    }
    QTest::mouseRelease(grid, button, {}, CellCentre(last, row));

    for (int c = 0; c < ch.xSize; ++c) QCOMPARE(Dark(ch, c, row), c <= last ? endDark : startDark);
    for (int r = 0; r < ch.ySize; ++r) {
      if (r != row) QCOMPARE(ch.rows[static_cast<std::size_t>(r)], before[static_cast<std::size_t>(r)]);
    }
  }

  // The ID list shows the character beside its code where it has a visible
  // form, and its popup stays a scrolling list of a sane height.
  void idListShowsTheCharacters() {
    QCOMPARE(Ids()->itemText(0), QStringLiteral("0020"));  // a blank shows its code alone
    SelectCharacter('A');
    QCOMPARE(Ids()->currentText(), QStringLiteral("0041  A"));
    // More than forty entries, so the popup must scroll rather than grow.
    QVERIFY(Ids()->count() > 40);
    Ids()->showPopup();
    QWidget* popup = Ids()->view()->window();
    QTRY_VERIFY(popup->isVisible());
    const int row = Ids()->view()->sizeHintForRow(0);
    // The popup may be at most 21 rows high plus 16 pixels of frame; the message shows the
    // measured height on failure.
    QVERIFY2(popup->height() <= 21 * row + 16, qPrintable(QString::number(popup->height())));
    Ids()->hidePopup();
  }

  // Fit is the default: the largest integer pitch that shows the whole
  // character in the view; Ctrl+wheel and + / - / 0 change it, and the
  // mouse keeps hitting the cell drawn under it.
  void zoom() {
    SelectCharacter('W');
    auto* grid = dialog_->grid();
    const FontChar& ch = Current();
    QVERIFY(grid->fitting());
    const int fit = grid->pitch();
    // The fitted pitch is larger than the base cell size kFontGridCell.
    QVERIFY(fit > kFontGridCell);
    const QSize view = grid->parentWidget()->size();
    // The fitted pitch is the largest for which pitch times size plus one pixel fits in the
    // viewport. For width alone, a view 200 wide and xSize 9 allow 22 (199) but not 23 (208).
    QVERIFY(fit * ch.xSize + 1 <= view.width() && fit * ch.ySize + 1 <= view.height());
    QVERIFY((fit + 1) * ch.xSize + 1 > view.width() || (fit + 1) * ch.ySize + 1 > view.height());

    // An angle delta of 120 is one wheel notch up; held with Ctrl, it zooms in and leaves fit
    // mode.
    QWheelEvent wheel(QPointF(5, 5), grid->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &wheel);
    QVERIFY(grid->pitch() > fit);
    QVERIFY(!grid->fitting());
    // Two Minus presses from the zoomed-in pitch must end below the fitted one.
    QTest::keyClick(grid, Qt::Key_Minus);
    QTest::keyClick(grid, Qt::Key_Minus);
    const int small = grid->pitch();
    QVERIFY(small < fit);
    // The mouse maps to the cell at the new pitch.
    FontChar& edited = Current();
    // The pixel is cleared first, so only a correctly mapped click can make it dark.
    SetPixel(edited, {3, 4}, false);
    // The point lies one pixel into row 4 at the new pitch. With pitch 10 it is (35, 41), cell (3,
    // 4); read with the larger fitted pitch, it would fall in an earlier row.
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(3 * small + small / 2, 4 * small + 1));
    QVERIFY(Dark(edited, 3, 4));
    // Key 0 returns to fit mode and exactly the pitch measured at the start.
    QTest::keyClick(grid, Qt::Key_0);
    QVERIFY(grid->fitting());
    QCOMPARE(grid->pitch(), fit);
    // The picture drawn follows the pitch: cell (3, 4) is black inside.
    const QImage shown = grid->grab().toImage();
    QCOMPARE(shown.pixelColor(CellCentre(3, 4)), QColor(Qt::black));
  }

  // Zoomed past the view: Ctrl+wheel keeps the cell under the mouse under
  // it, the keyboard keeps the cell last drawn on in view.
  void zoomKeepsTheCellInPlace() {
    Control<QListWidget>(*dialog_, fonts::kIdFontSets)->setCurrentRow(3);  // the large set: 14 rows
    SelectCharacter('W');
    auto* grid = dialog_->grid();
    QWidget* view = grid->parentWidget();
    const auto pastTheView = [&] { return grid->width() > view->width() && grid->height() > view->height(); };
    // Up to ten Plus presses, stopping once the grid is larger than the viewport both ways; the
    // check after the loop fails if ten were not enough.
    for (int step = 0; step < 10 && !pastTheView(); ++step) QTest::keyClick(grid, Qt::Key_Plus);
    QVERIFY(pastTheView());
    // The pointer stays at the viewport's centre. cellUnder maps it into grid coordinates and
    // divides by the pitch, so it names whatever cell the content now puts under that spot.
    const QPoint pointer = view->rect().center();
    const auto cellUnder = [&] {
      const QPoint at = grid->mapFrom(view, pointer);
      return QPoint(at.x() / grid->pitch(), at.y() / grid->pitch());
    };
    const QPoint cell = cellUnder();
    // Only steps that stay past the view: a picture that fits shows whole.
    const FontChar& zoomed = Current();
    const auto pastAt = [&](int pitch) {
      return pitch * zoomed.xSize + 1 > view->width() && pitch * zoomed.ySize + 1 > view->height();
    };
    int steps = 0;
    // Two notches in, then three out. A step is skipped when SteppedPitch would not change the
    // pitch, or when the picture would then fit the view and be shown whole. Each step taken must
    // land exactly on SteppedPitch's value and leave the same cell under the pointer.
    for (const int delta : {120, 120, -120, -120, -120}) {
      const int pitch = grid->pitch();
      const int next = ui::SteppedPitch(pitch, delta > 0 ? ui::ZoomStep::In : ui::ZoomStep::Out);
      if (next == pitch || !pastAt(next)) continue;
      ++steps;
      const QPoint at = grid->mapFrom(view, pointer);
      QWheelEvent wheel(at, grid->mapToGlobal(QPointF(at)), {}, QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(grid, &wheel);
      QCOMPARE(grid->pitch(), next);
      QCOMPARE(cellUnder(), cell);
    }
    // At least two anchored steps must have been checked, so the loop cannot pass by skipping
    // everything.
    QVERIFY(steps >= 2);

    // Back at the fitted pitch, clicking the bottom-right cell makes it the cell last drawn on.
    // Each of four Plus presses must then keep that cell's whole square, from its CellCorner,
    // inside the viewport.
    QTest::keyClick(grid, Qt::Key_0);
    const FontChar& ch = Current();
    const int column = ch.xSize - 1;
    const int row = ch.ySize - 1;
    QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(column, row));
    for (int step = 0; step < 4; ++step) {
      QTest::keyClick(grid, Qt::Key_Plus);
      const QRect shown(grid->mapTo(view, grid->CellCorner(column, row)), QSize(grid->pitch(), grid->pitch()));
      QVERIFY2(view->rect().contains(shown), qPrintable(QStringLiteral("step %1").arg(step)));
    }
  }

  // A fast drag, one move from one end to the other, still draws the whole
  // line between them.
  void aFastDragDrawsTheWholeLine() {
    SelectCharacter('W');
    FontChar& ch = Current();
    // Clearing every row lets the count below see only the stroke's pixels.
    for (auto& row : ch.rows) row = 0;
    QWidget* grid = dialog_->grid();
    const int right = ch.xSize - 1;
    // Keeping bottom at most right gives the line a slope of at most one, so columns are the
    // longer axis and each gets exactly one pixel.
    const int bottom = std::min(ch.ySize - 1, right);
    QTest::mousePress(grid, Qt::LeftButton, {}, CellCentre(0, 0));
    // A single move from the first cell to the last, with no points in between.
    QMouseEvent move(QEvent::MouseMove, QPointF(CellCentre(right, bottom)),
                     grid->mapToGlobal(QPointF(CellCentre(right, bottom))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, CellCentre(right, bottom));
    int dark = 0;
    for (int r = 0; r < ch.ySize; ++r) {
      for (int c = 0; c < ch.xSize; ++c) dark += Dark(ch, c, r) ? 1 : 0;
    }
    QCOMPARE(dark, right + 1);  // one pixel per column along the longer axis
    // Column c must be dark at row c·bottom/right, using integer division; with right 10 and
    // bottom 9, column 5 gives row 4.
    for (int c = 0; c <= right; ++c) QVERIFY(Dark(ch, c, c * bottom / right));
  }

  // Strokes, X sizes and loads are undo steps: Ctrl+Z gives back the exact
  // model, Ctrl+Shift+Z and Ctrl+Y bring the edit back.
  void undoAndRedo() {
    SelectCharacter('W');
    // A full copy of the model, compared whole after undo.
    const FontModel original = fonts_;
    QWidget* grid = dialog_->grid();
    // Shortcuts reach only the active window's focus chain.
    QApplication::setActiveWindow(dialog_.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    grid->setFocus();
    // A press, moves across row 1 and a release form one stroke. The right click after it is a
    // second stroke, so the stack holds two commands, not one per pixel.
    QTest::mousePress(grid, Qt::LeftButton, {}, CellCentre(0, 1));
    for (int c = 1; c < Current().xSize; ++c) {
      QMouseEvent move(QEvent::MouseMove, QPointF(CellCentre(c, 1)), grid->mapToGlobal(QPointF(CellCentre(c, 1))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(grid, &move);
    }
    QTest::mouseRelease(grid, Qt::LeftButton, {}, CellCentre(Current().xSize - 1, 1));
    QTest::mouseClick(grid, Qt::RightButton, {}, CellCentre(0, 1));
    const FontModel drawn = fonts_;
    QVERIFY(drawn != original);
    QCOMPARE(dialog_->undoStack()->count(), 2);

    // Two undos must give back the model exactly as it was before both strokes.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(fonts_ == original);
    // Ctrl+Shift+Z and Ctrl+Y each redo one of the two strokes.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(fonts_ == drawn);

    // An X size typed is a step too, shown again on the character it changed.
    XSize()->selectAll();
    QTest::keyClicks(XSize(), "3");
    QCOMPARE(Current().xSize, 3);
    // Moving to 'A' before undoing checks that the undo brings back W's size and switches the
    // dialog back to W.
    SelectCharacter('A');
    dialog_->undoStack()->undo();
    QVERIFY(fonts_ == drawn);
    QCOMPARE(Current().id, std::uint16_t{'W'});
    QCOMPARE(XSize()->text(), QString::number(Current().xSize));
    QVERIFY(scripted_->messages().empty());
  }

  void clicksOutsideTheCharacterChangeNothing() {
    SelectCharacter('A');
    const FontChar& ch = Current();
    const std::vector<std::uint16_t> before = ch.rows;
    QWidget* grid = dialog_->grid();
    const int pitch = dialog_->grid()->pitch();
    // The points are just past the right edge, just below the bottom, the cell after the last
    // column, the cell after the last row, and a far cell at (15, 23); none lies on the character.
    for (QPoint at : {QPoint(ch.xSize * pitch, 4), QPoint(4, ch.ySize * pitch), CellCentre(ch.xSize, 0),
                      CellCentre(0, ch.ySize), CellCentre(15, 23)}) {
      QTest::mouseClick(grid, Qt::LeftButton, {}, at);
    }
    QCOMPARE(ch.rows, before);
  }

  // The field is read at every key, but a size on the way to another is
  // only marked: the refusal, naming the field, waits for the end of the
  // entry (Tab), and then the field shows the character's size again, so
  // field and character never disagree once the entry is over.
  void xSizeField_data() {
    QTest::addColumn<QString>("typed");  // keys typed after Ctrl+A; '\b' is Backspace
    QTest::addColumn<int>("expected");   // the character's X size afterwards; 0: unchanged
    QTest::addColumn<bool>("markedAtEnd");  // before Tab
    QTest::addColumn<QString>("message");   // shown on Tab
    const QString range = QStringLiteral("X Size: Please enter an integer between 1 and 16.");
    const QString integer = QStringLiteral("X Size: Please enter an integer.");
    // Tracing "\b17": Ctrl+A and Backspace empty the field, which is marked; "1" sets the size to
    // 1; "7" makes 17, above 16, so the field is marked and the size stays 1. Tab then shows the
    // range message, and the field reads "1".
    QTest::newRow("9 widens") << QStringLiteral("\b9") << 9 << false << QString();
    QTest::newRow("0 refused") << QStringLiteral("\b0") << 0 << true << range;
    QTest::newRow("1 then 17") << QStringLiteral("\b17") << 1 << true << range;
    QTest::newRow("emptied") << QStringLiteral("\b") << 0 << true << integer;
    QTest::newRow("letters are not taken") << QStringLiteral("\bx") << 0 << true << integer;
    // 40 is refused and marked, and Backspace leaves 4, which is taken, so nothing is reported on
    // Tab.
    QTest::newRow("40, then Backspace") << QStringLiteral("40\b") << 4 << false << QString();
    QTest::newRow("typing on after 40") << QStringLiteral("40\b\b12") << 12 << false << QString();
  }
  void xSizeField() {
    QFETCH(QString, typed);
    QFETCH(int, expected);
    QFETCH(bool, markedAtEnd);
    QFETCH(QString, message);
    SelectCharacter('A');
    const int before = Current().xSize;
    XSize()->setFocus();
    // Ctrl+A selects the whole text, so the first Backspace clears it.
    QTest::keyClick(XSize(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar key : typed) {
      if (key == QLatin1Char('\b')) {
        QTest::keyClick(XSize(), Qt::Key_Backspace);
      } else {
        QTest::keyClicks(XSize(), QString(key));
      }
    }
    // Nothing is shown while typing; a refusal only marks the field, with its message in the
    // tooltip.
    QVERIFY(scripted_->messages().empty());
    QCOMPARE(Current().xSize, expected == 0 ? before : expected);
    QCOMPARE(ui::NumberFieldCheck::Marked(XSize()), markedAtEnd);
    if (markedAtEnd) QCOMPARE(XSize()->toolTip(), message);

    // Tab ends the entry; processEvents lets queued events run before the recorded messages are
    // read.
    QTest::keyClick(XSize(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QStringList shown;
    for (const auto& box : scripted_->messages()) shown << box.text;
    QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(Current().xSize, expected == 0 ? before : expected);
    // After the entry, field and character agree, and no mark remains.
    QCOMPARE(XSize()->text(), QString::number(Current().xSize));
    QVERIFY(!ui::NumberFieldCheck::Marked(XSize()));
  }

  // 16 and 1 are the ends of the accepted range, and 17 is just past it.
  void replacingTheTextInOneStep_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("17") << QStringLiteral("17") << false;
    QTest::newRow("16") << QStringLiteral("16") << true;
    QTest::newRow("1") << QStringLiteral("1") << true;
  }
  void replacingTheTextInOneStep() {
    QFETCH(QString, text);
    QFETCH(bool, taken);
    SelectCharacter('A');
    const int before = Current().xSize;
    // setText replaces the whole text at once, with no intermediate values from keys.
    XSize()->setText(text);
    QCOMPARE(Current().xSize, taken ? text.toInt() : before);
    QCOMPARE(ui::NumberFieldCheck::Marked(XSize()), !taken);
    QVERIFY(scripted_->messages().empty());
  }

  // Twenty steps each way must stop at the model's maxXSize and minXSize without going past them.
  void spinStaysInTheSectionsRange() {
    SelectCharacter('A');
    const int low = fonts_.minXSize;
    const int high = fonts_.maxXSize;
    QVERIFY(low < high);
    for (int k = 0; k < 20; ++k) QTest::keyClick(XSize(), Qt::Key_Up);
    QCOMPARE(static_cast<int>(Current().xSize), high);
    for (int k = 0; k < 20; ++k)
      Control<QWidget>(*dialog_, fonts::kIdXSizeSpin)->findChildren<QToolButton*>().at(1)->click();
    QCOMPARE(static_cast<int>(Current().xSize), low);
    QVERIFY(scripted_->messages().empty());
  }

  void okValidatesCancelDoesNot_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    // 7 is in range; 40 is not, and is refused only by OK.
    QTest::addColumn<int>("result");  // -1: still open
    QTest::newRow("OK with 7") << ui::kIdOk << QStringLiteral("7") << int{QDialog::Accepted};
    QTest::newRow("OK with 40") << ui::kIdOk << QStringLiteral("40") << -1;
    QTest::newRow("Cancel with 40") << ui::kIdCancel << QStringLiteral("40") << int{QDialog::Rejected};
  }
  void okValidatesCancelDoesNot() {
    QFETCH(int, button);
    QFETCH(QString, text);
    QFETCH(int, result);
    XSize()->setText(text);
    // Forgets earlier records, so the count below covers only this click.
    scripted_->ClearRecords();
    Click(*dialog_, button);
    QCOMPARE(dialog_->isVisible(), result == -1);
    if (result != -1) QCOMPARE(dialog_->result(), result);
    QCOMPARE(scripted_->messages().size(), std::size_t{result == -1 ? 1u : 0u});
    // Still open: the character's size is back in the field to type over.
    if (result == -1) QCOMPARE(XSize()->text(), QString::number(Current().xSize));
  }

  // Through the main window: OK writes the edit into the image, Cancel
  // throws it away.
  void mainWindowRebuildsOnOkOnly_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("OK") << ui::kIdOk;
    QTest::newRow("Cancel") << ui::kIdCancel;
  }
  void mainWindowRebuildsOnOkOnly() {
    QFETCH(int, button);
    // The test dialog is dropped so that the only font dialog is the one the main window opens.
    dialog_.reset();
    const QString path = Path(QStringLiteral("main.fls"));
    WriteFile(path, DemoBytes());
    shell::MainWindow window(scripted_->services());
    QVERIFY(window.OpenFile(path));
    // A copy of the image bytes taken before editing, compared after the dialog closes.
    const Bytes before(window.image().data().begin(), window.image().data().end());
    // Queued before the click, because the Fonts button runs the dialog modally and returns only
    // once it has closed. The callback sets cell (0, 0) and clears cell (1, 1) before pressing the
    // given button.
    WhenModal([button](QDialog& opened) {
      auto* fonts = qobject_cast<FontsDialog*>(&opened);
      QVERIFY(fonts);
      QTest::mouseClick(fonts->grid(), Qt::LeftButton, {}, CellCentreIn(fonts->grid(), 0, 0));
      QTest::mouseClick(fonts->grid(), Qt::RightButton, {}, CellCentreIn(fonts->grid(), 1, 1));
      Click(opened, button);
    });
    Control<QPushButton>(window, shell::kIdFonts)->click();
    const Bytes after(window.image().data().begin(), window.image().data().end());
    // The image bytes change only when OK was pressed.
    QCOMPARE(after != before, button == ui::kIdOk);
    // The document's model must show the left click only after OK.
    const FontChar& first = window.document().Find<FontModel>()->sets.at(0).chars.at(0);
    QCOMPARE(Dark(first, 0, 0), button == ui::kIdOk);
  }

  void selectIdsDialogFlagsFollowTheSelection() {
    // The items keep the order given, and the selection flags follow it by index.
    ui::SelectIdsDialog select({QStringLiteral("0041"), QStringLiteral("0020"), QStringLiteral("0042")});
    auto* list = Control<QListWidget>(select, ui::kIdSelectIdsList);
    QCOMPARE(select.windowTitle(), QStringLiteral("Select IDs"));
    QCOMPARE(list->item(0)->text(), QStringLiteral("0041"));  // unsorted
    QCOMPARE(list->selectedItems().size(), qsizetype{0});
    QCOMPARE(select.selected(), (std::vector<bool>{false, false, false}));
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    QCOMPARE(select.selected(), (std::vector<bool>{true, false, true}));
    list->item(0)->setSelected(false);
    QCOMPARE(select.selected(), (std::vector<bool>{false, false, true}));
  }

  // The file types speak the user's language; the patterns stay what the
  // file dialog filters by.
  void fileTypesInTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("en") << "en" << QStringList{"Kestrix files (*.kxf)", "BMP files (*.bmp)", "All files (*.*)"};
    QTest::newRow("de") << "de" << QStringList{"Kestrix-Dateien (*.kxf)", "BMP-Dateien (*.bmp)", "Alle Dateien (*.*)"};
    QTest::newRow("ru") << "ru" << QStringList{"Файлы Kestrix (*.kxf)", "Файлы BMP (*.bmp)", "Все файлы (*.*)"};
  }
  void fileTypesInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QVERIFY(ui::InstallTranslations(language));
    for (const int button : {fonts::kIdSaveFonts, fonts::kIdLoadFonts}) {
      // Each file button opens a file dialog, answered here by cancelling, so only its request is
      // recorded.
      scripted_->QueueFileCancel();
      Click(*dialog_, button);
    }
    // English is restored before the checks, so later tests see English even if a comparison here
    // fails.
    ui::InstallTranslations(QStringLiteral("en"));
    // Only the type names are translated. The "All files" type filters by "*", whatever its
    // visible pattern.
    const std::vector<ui::FileFilter> expected = {{texts[0], {QStringLiteral("*.kxf")}},
                                                  {texts[1], {QStringLiteral("*.bmp")}},
                                                  {texts[2], {QStringLiteral("*")}}};
    QCOMPARE(scripted_->fileDialogs().size(), std::size_t{2});
    for (const ui::ScriptedUi::FileDialogCall& call : scripted_->fileDialogs()) QCOMPARE(call.request.filters, expected);
  }

  void characterPictureRoundTrip() {
    Control<QListWidget>(*dialog_, fonts::kIdFontSets)->setCurrentRow(1);
    const QString picture = Path(QStringLiteral("chars.bmp"));
    // Index a in the character list is also used as the row in the Select IDs list, so the test
    // relies on both listing the set's characters in the same order.
    const int a = Ids()->findText(QStringLiteral("0041"), Qt::MatchStartsWith);
    QVERIFY(a > 0);
    scripted_->QueueFileName(picture);
    WhenModal([a](QDialog& select) {
      QCOMPARE(select.windowTitle(), QStringLiteral("Select IDs"));
      auto* list = Control<QListWidget>(select, ui::kIdSelectIdsList);
      list->item(a)->setSelected(true);
      list->item(a + 1)->setSelected(true);  // 'B'
      Click(select, ui::kIdOk);
    });
    // Saving to a .bmp name asks which IDs to save, and writes the chosen codes beside the picture
    // in a .ids file, one per line with CRLF.
    Click(*dialog_, fonts::kIdSaveFonts);
    QCOMPARE(scripted_->fileDialogs().at(0).request.defaultSuffix, QStringLiteral("kxf"));
    // The suggested path is the image's file name without its extension, in the image's folder.
    QCOMPARE(scripted_->fileDialogs().at(0).request.initialPath, Path(QStringLiteral("phone")));
    QCOMPARE(ReadFile(Path(QStringLiteral("chars.ids"))),
             (Bytes{'0', '0', '4', '1', '\r', '\n', '0', '0', '4', '2', '\r', '\n'}));

    FontChar& letter = Set().chars.at(static_cast<std::size_t>(a));
    QCOMPARE(letter.id, std::uint16_t{'A'});
    const std::vector<std::uint16_t> saved = letter.rows;
    QVERIFY(saved != std::vector<std::uint16_t>(saved.size(), 0));
    // Emptying A's rows makes the load visible: only the picture can bring them back.
    std::fill(letter.rows.begin(), letter.rows.end(), std::uint16_t{0});
    scripted_->QueueFileName(picture);
    // The load asks how to read the picture; the first choice is preset and the second is disabled
    // here.
    WhenModal([](QDialog& how) {
      QCOMPARE(how.windowTitle(), QStringLiteral("Load Font from BMP as..."));
      QCOMPARE(how.objectName(), QStringLiteral("153"));
      QVERIFY(Control<QRadioButton>(how, fonts::kIdFirstChoice)->isChecked());
      QVERIFY(!Control<QRadioButton>(how, fonts::kIdSecondChoice)->isEnabled());
      Click(how, ui::kIdOk);
    });
    Click(*dialog_, fonts::kIdLoadFonts);
    QCOMPARE(letter.rows, saved);
    QVERIFY(scripted_->messages().empty());
  }

  void pictureWithoutIdsFile() {
    const QString picture = Path(QStringLiteral("lonely.bmp"));
    // Only two bytes, and there is no .ids file beside the picture.
    WriteFile(picture, Bytes{'B', 'M'});
    const auto before = fonts_.sets;
    scripted_->QueueFileName(picture);
    WhenModal([](QDialog& how) { Click(how, ui::kIdOk); });
    Click(*dialog_, fonts::kIdLoadFonts);
    // Exactly one error, and no set's rows change.
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    // The fixed words keep their line; the reason, naming the file, follows.
    QCOMPARE(scripted_->messages().front().text,
             QStringLiteral(".ids file isn't exist\nCannot open %1: No such file or directory.")
                 .arg(Path(QStringLiteral("lonely.ids"))));
    QCOMPARE(scripted_->messages().front().kind, ui::MessageKind::Error);
    QCOMPARE(fonts_.sets.size(), before.size());
    for (std::size_t s = 0; s < before.size(); ++s) {
      for (std::size_t k = 0; k < before[s].chars.size(); ++k)
        QCOMPARE(fonts_.sets[s].chars[k].rows, before[s].chars[k].rows);
    }
  }

  void fontFileLoadsChosenSets() {
    const QString file = Path(QStringLiteral("all.kxf"));
    scripted_->QueueFileName(file);
    // Saving with every set in the file, so each set has a block to load back.
    Click(*dialog_, fonts::kIdSaveFonts);
    QVERIFY(scripted_->messages().empty());
    // Set 0 is shown; the file's block for the last set loads all the same.
    const int last = static_cast<int>(fonts_.sets.size()) - 1;
    QVERIFY(last > 0);
    const QString title = QString::fromStdString(fonts_.sets.back().Title());
    FontChar& inFirst = fonts_.sets.front().chars.at(5);
    FontChar& inLast = fonts_.sets.back().chars.at(5);
    const auto firstRows = inFirst.rows;
    const auto lastRows = inLast.rows;
    // Filling character 5 of the first and the last set with 0xFFFF marks which blocks the load
    // restores.
    inFirst.rows.assign(firstRows.size(), 0xFFFF);
    inLast.rows.assign(lastRows.size(), 0xFFFF);
    scripted_->QueueFileName(file);
    WhenModal([last, title](QDialog& select) {
      QCOMPARE(select.windowTitle(), QStringLiteral("Select font to load"));
      QCOMPARE(select.objectName(), QStringLiteral("134"));
      auto* list = Control<QListWidget>(select, fonts::kIdFontBlocks);
      QVERIFY(list);
      // One block per set, titled with the set's Title().
      QCOMPARE(list->count(), last + 1);
      QCOMPARE(list->item(last)->text(), title);
      list->item(last)->setSelected(true);
      Click(select, ui::kIdOk);
    });
    Click(*dialog_, fonts::kIdLoadFonts);
    QVERIFY(scripted_->messages().empty());
    // Only the chosen last block is restored; the first set keeps the 0xFFFF marker.
    QCOMPARE(fonts_.sets.back().chars.at(5).rows, lastRows);
    QCOMPARE(fonts_.sets.front().chars.at(5).rows, std::vector<std::uint16_t>(firstRows.size(), 0xFFFF));
  }

  // A damaged file is named, the message a sentence.
  void damagedFontFileIsReported() {
    const QString file = Path(QStringLiteral("bad.kxf"));
    WriteFile(file, Bytes{'K', 'X', 'F', 2, 0, 0, 0, 0});  // another version with length 0
    scripted_->QueueFileName(file);
    Click(*dialog_, fonts::kIdLoadFonts);
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QCOMPARE(scripted_->messages().front().kind, ui::MessageKind::Error);
    QCOMPARE(scripted_->messages().front().text,
             QStringLiteral("%1: the font file has a header of another version with the length 0.").arg(file));
  }

  // Load Fonts reads as the batch tool does: a missing file, a folder and
  // a pipe nobody writes to are refused at once, each with its reason.
  void unreadableFontFilesAreRefusedAtOnce() {
    const QString fifo = Path(QStringLiteral("pipe.kxf"));
    // A named pipe with no writer; the load must refuse it with a message rather than wait to read
    // it.
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("folder.kxf")));
    const std::pair<QString, QString> cases[] = {
        {Path(QStringLiteral("missing.kxf")), QStringLiteral("Cannot open the font file %1.")},
        {Path(QStringLiteral("folder.kxf")), QStringLiteral("Cannot read %1: it is a folder, not a file.")},
        {fifo, QStringLiteral("Cannot read %1: it is not a regular file.")},
    };
    const std::vector<FontSet> before = fonts_.sets;
    // Each case yields exactly one error naming the file. Records are cleared between cases, so
    // each count starts from zero.
    for (const auto& [file, message] : cases) {
      scripted_->QueueFileName(file);
      Click(*dialog_, fonts::kIdLoadFonts);
      QCOMPARE(scripted_->messages().size(), std::size_t{1});
      QCOMPARE(scripted_->messages().front().kind, ui::MessageKind::Error);
      QCOMPARE(scripted_->messages().front().text, message.arg(file));
      scripted_->ClearRecords();
    }
    // None of the refused loads may have touched the model.
    QVERIFY(fonts_.sets == before);
  }

  // --- import of a system font ---
  void importRendersPureBlackPixels() {
    if (!HasDejaVu()) QSKIP("DejaVu Sans is not installed");
    // Five characters with X size 3, Y size 16 and every row 0x0005, so any change is detectable.
    // 0x1F and 0x7B lie just outside the 0x20..0x7A range that is imported.
    FontSet set;
    for (std::uint16_t id :
         {std::uint16_t{0x1F}, std::uint16_t{'l'}, std::uint16_t{'T'}, std::uint16_t{'.'}, std::uint16_t{0x7B}}) {
      FontChar ch;
      ch.id = id;
      ch.xSize = 3;
      ch.ySize = 16;
      ch.rows.assign(16, 0x0005);
      set.chars.push_back(ch);
    }
    const QFont font = fonts::RenderFont(DejaVu(14));
    const fonts::CellMetrics cell = fonts::MetricsOf(font);
    // For a 14-pixel font, the cell must be taller than 14 pixels but no taller than 32.
    QVERIFY(cell.cellHeight > 14 && cell.cellHeight <= 32);
    QVERIFY(fonts::ImportSystemFont(set, DejaVu(14), true));

    // Outside 0x20..0x7A nothing changes.
    for (std::size_t k : {std::size_t{0}, std::size_t{4}}) {
      QCOMPARE(set.chars[k].xSize, std::uint8_t{3});
      QCOMPARE(set.chars[k].rows, std::vector<std::uint16_t>(16, 0x0005));
    }
    const QFontMetrics metrics(font);
    const int baselineRow = metrics.ascent() - cell.internalLeading;  // first row below the baseline
    // Counts set bits by clearing the lowest one on each pass; 0b1011 gives 3.
    const auto columnsOf = [](std::uint16_t row) {
      int n = 0;
      for (; row != 0; row &= static_cast<std::uint16_t>(row - 1)) ++n;
      return n;
    };
    // 'l': one stem, straight down to the baseline, nothing below it.
    const FontChar& l = set.chars[1];
    // The imported X size equals the font's advance width for 'l'.
    QCOMPARE(static_cast<int>(l.xSize), metrics.horizontalAdvance(QLatin1Char('l')));
    int stemRows = 0;
    // Rows at or below the baseline must be empty. Every non-empty row must equal the row just
    // above the baseline, so the stem is straight, and there must be at least eight of them.
    for (int r = 0; r < l.ySize; ++r) {
      const std::uint16_t row = l.rows[static_cast<std::size_t>(r)];
      if (r >= baselineRow) QCOMPARE(row, std::uint16_t{0});
      if (row != 0) {
        QCOMPARE(row, l.rows[static_cast<std::size_t>(baselineRow - 1)]);  // the same columns all the way
        ++stemRows;
      }
    }
    QVERIFY2(stemRows >= 8, qPrintable(QString::number(stemRows)));
    // 'T': a bar across the top, wider than the stem below it.
    const FontChar& t = set.chars[2];
    int top = 0;
    while (top < t.ySize && t.rows[static_cast<std::size_t>(top)] == 0) ++top;
    QVERIFY(top < baselineRow);
    // The top bar covers at least six columns. The row just above the baseline is the stem,
    // non-empty and at most two columns wide.
    QVERIFY(columnsOf(t.rows[static_cast<std::size_t>(top)]) >= 6);
    QVERIFY(columnsOf(t.rows[static_cast<std::size_t>(baselineRow - 1)]) <= 2);
    QVERIFY(t.rows[static_cast<std::size_t>(baselineRow - 1)] != 0);
    // '.': only at the baseline.
    const FontChar& dot = set.chars[3];
    // Everything above the last three rows before the baseline is empty, and the row just above
    // the baseline has ink.
    for (int r = 0; r < baselineRow - 3; ++r) QCOMPARE(dot.rows[static_cast<std::size_t>(r)], std::uint16_t{0});
    QVERIFY(dot.rows[static_cast<std::size_t>(baselineRow - 1)] != 0);

    // Every set bit is a pure black pixel of the rendering, read independently.
    const QImage rendered = fonts::RenderCharacter(font, u'T', 16);
    for (int r = 0; r < t.ySize; ++r) {
      for (int c = 0; c < std::min<int>(t.xSize, 16); ++c) {
        // Character row r is image row internalLeading + r; with an internal leading of 3, row 0
        // reads image row 3. A bit must be set exactly where that pixel is pure black, and rows
        // past the image's height count as not black.
        const int y = cell.internalLeading + r;
        const bool black = y < rendered.height() && rendered.pixel(c, y) == qRgb(0, 0, 0);
        QCOMPARE(Dark(t, c, r), black);
      }
    }
  }

  void importThroughTheDialog_data() {
    QTest::addColumn<int>("pixelSize");
    // 0 keeps the first radio button, 1 picks the second, and -1 cancels.
    QTest::addColumn<int>("choice");  // radio button of "Change X size?"; -1: Cancel
    QTest::addColumn<bool>("rowsChange");
    QTest::addColumn<bool>("xSizesChange");
    QTest::addColumn<QString>("warning");  // the start of the one message; empty: none
    QTest::newRow("change X sizes") << 10 << 0 << true << true << QString();
    QTest::newRow("keep X sizes") << 10 << 1 << true << false << QString();
    QTest::newRow("cancelled") << 10 << -1 << false << false << QString();
    // Refused, and said why: the import no longer ends as if it had worked.
    QTest::newRow("cell too tall") << 30 << 0 << false << false
                                   << QStringLiteral("The chosen font is too tall for this font set");
  }
  void importThroughTheDialog() {
    if (!HasDejaVu()) QSKIP("DejaVu Sans is not installed");
    QFETCH(int, pixelSize);
    QFETCH(int, choice);
    QFETCH(bool, rowsChange);
    QFETCH(bool, xSizesChange);
    QFETCH(QString, warning);
    // Set 1 is the target; every other set must come through untouched.
    Control<QListWidget>(*dialog_, fonts::kIdFontSets)->setCurrentRow(1);  // Y size 10
    const std::vector<FontSet> before = fonts_.sets;
    // Answers the system font dialog with this font. WhenModal then handles the "Change X size?"
    // question that follows.
    scripted_->QueueFont(DejaVu(pixelSize));
    WhenModal([choice](QDialog& change) {
      QCOMPARE(change.windowTitle(), QStringLiteral("Change X size?"));
      QCOMPARE(change.objectName(), QStringLiteral("154"));
      QVERIFY(Control<QRadioButton>(change, fonts::kIdFirstChoice)->isChecked());
      if (choice == 1) Control<QRadioButton>(change, fonts::kIdSecondChoice)->setChecked(true);
      Click(change, choice < 0 ? ui::kIdCancel : ui::kIdOk);
    });
    Click(*dialog_, fonts::kIdImportFont);
    QCOMPARE(scripted_->fontDialogs(), 1);

    bool rowsChanged = false;
    bool xSizesChanged = false;
    // Characters outside set 1, or outside 0x20..0x7A, must be identical. The two flags record
    // whether anything at all changed, and are compared with the expected row values.
    for (std::size_t s = 0; s < before.size(); ++s) {
      for (std::size_t k = 0; k < before[s].chars.size(); ++k) {
        const FontChar& was = before[s].chars[k];
        const FontChar& now = fonts_.sets[s].chars[k];
        if (s != 1 || was.id < 0x20 || was.id > 0x7A) {
          QCOMPARE(now.rows, was.rows);
          QCOMPARE(now.xSize, was.xSize);
        }
        rowsChanged = rowsChanged || now.rows != was.rows;
        xSizesChanged = xSizesChanged || now.xSize != was.xSize;
      }
    }
    QCOMPARE(rowsChanged, rowsChange);
    QCOMPARE(xSizesChanged, xSizesChange);
    if (warning.isEmpty()) {
      QVERIFY(scripted_->messages().empty());
    } else {
      // Exactly one message, of Warning kind, beginning with the expected text and also stating
      // how many rows fit.
      QCOMPARE(scripted_->messages().size(), std::size_t{1});
      QCOMPARE(scripted_->messages()[0].kind, ui::MessageKind::Warning);
      QVERIFY2(scripted_->messages()[0].text.startsWith(warning), qPrintable(scripted_->messages()[0].text));
      QVERIFY2(scripted_->messages()[0].text.contains(QStringLiteral("at most 21 fit")), qPrintable(scripted_->messages()[0].text));
    }
  }

  // Not a check: pictures of the dialog for a person to look at.
  void screenshots() {
    const QByteArray folder = qgetenv("KESTRIX_SCREENSHOTS");
    // Runs only when the environment variable names a folder to write to.
    if (folder.isEmpty()) QSKIP("KESTRIX_SCREENSHOTS names no folder");
    Control<QListWidget>(*dialog_, fonts::kIdFontSets)->setCurrentRow(1);
    SelectCharacter('W');
    QVERIFY(dialog_->grab().save(QString::fromLocal8Bit(folder) + "/fonts-dialog.png"));
    ScreenShot(*dialog_, QString::fromLocal8Bit(folder) + "/fonts-default-zoom.png");
    // The import pictures need the font, so without it the test stops after the first two images.
    if (!HasDejaVu()) return;
    scripted_->QueueFont(DejaVu(13));
    WhenModal([folder](QDialog& change) {
      QVERIFY(change.grab().save(QString::fromLocal8Bit(folder) + "/change-x-size.png"));
      Click(change, ui::kIdOk);
    });
    Click(*dialog_, fonts::kIdImportFont);
    SelectCharacter('W');
    QVERIFY(dialog_->grab().save(QString::fromLocal8Bit(folder) + "/fonts-imported.png"));
    // Grabbing renders a dialog without showing or running it, so no answer is needed.
    ui::SelectIdsDialog select({QStringLiteral("0041"), QStringLiteral("0042"), QStringLiteral("0043")});
    QVERIFY(select.grab().save(QString::fromLocal8Bit(folder) + "/select-ids.png"));
    fonts::LoadFontBmpDialog how;
    QVERIFY(how.grab().save(QString::fromLocal8Bit(folder) + "/load-from-bmp.png"));
  }
};

// Creates the application object and runs each private slot in turn, with init and cleanup around
// each.
QTEST_MAIN(FontsDialogTest)
#include "FontsDialogTest.moc"
