// The "View phone's screen" dialog on demo images: the phone and display
// per model, the note, moving icons (and the frame paired with one), the
// 500 ms animation, and OK/Cancel through the main window.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "gui/GuiTestSupport.h"
#include "bitmaps/BitmapArtwork.h"
#include "bitmaps/BitmapFixture.h"
#include "bitmaps/BitmapsControlIds.h"
#include "bitmaps/ScreenViewDialog.h"
#include "core/HexText.h"
#include "shell/EditorTable.h"
#include "shell/MainWindow.h"
#include "ui/ScriptedUi.h"

using namespace kestrix;
using namespace kestrix::guitest;
using namespace kestrix::screen_view_ids;

namespace {

// The note shown only for models without frames; phoneAndNotePerModel expects it there and an
// empty box otherwise.
const QString kNote = QStringLiteral(
    "Now there's no support for this mobile. If you move the icons there will be some scrambled pixel on the LCD!");

// Looks up where an item's picture is placed: the item's bitmapId picks the menu bitmap and its
// placementIndex picks one of that bitmap's placements. Both are used as indices with no bounds
// check, so the item must come from the list built on these same bitmaps.
const Placement& PlacementOf(const MenuBitmapTable& bitmaps, const ScreenItem& item) {
  return bitmaps.menuBitmaps[static_cast<std::size_t>(item.bitmapId)].placements[static_cast<std::size_t>(item.placementIndex)];
}

}  // namespace

class ScreenViewDialogTest : public QObject {
  Q_OBJECT

 private:
  FlashImage image_;
  MenuBitmapTable bitmaps_;
  ui::ScriptedUi scripted_;
  std::unique_ptr<ScreenViewDialog> dialog_;

  // Builds a fresh dialog on the demo image of one model. The old dialog is destroyed first,
  // before the image and table it was built from are replaced. The demo image must parse into
  // bitmaps_ with result 0, and the dialog must be exposed before any test reads its surface.
  void Open(const std::string& model) {
    dialog_.reset();
    image_ = DemoImage(model);
    QCOMPARE(testing::ParseInto(image_, bitmaps_), 0);
    dialog_ = std::make_unique<ScreenViewDialog>(image_, bitmaps_, scripted_.services());
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  const ScreenItems& List() const { return dialog_->view().list(); }
  // Where the red of the selected icon shows on the surface, and where the
  // item's picture lies; later icons may cover parts of it, never move it.
  bool RedLiesOn(const ScreenItem& item) const {
    const QImage& surface = dialog_->surface();
    const Placement& placement = PlacementOf(bitmaps_, item);
    const MenuBitmap& bitmap = bitmaps_.menuBitmaps[static_cast<std::size_t>(item.bitmapId)];
    // The icon's box on the surface is the display origin plus the placement's offset, sized like
    // the bitmap; with origin 20,30 and placement 7,2 its top-left pixel is 27,32.
    const QRect where(dialog_->displayOrigin() + QPoint(placement.x, placement.y), QSize(bitmap.width, bitmap.height));
    int red = 0;
    for (int y = 0; y < surface.height(); ++y) {
      for (int x = 0; x < surface.width(); ++x) {
        const QColor colour = surface.pixelColor(x, y);
        // Only the two reds used for the selected icon count; every other colour is passed over.
        if (colour != QColor(100, 0, 0) && colour != QColor(255, 155, 155)) continue;
        // A single red pixel outside the box fails the check, so a stale red copy at the old place
        // is caught.
        if (!where.contains(x, y)) return false;
        ++red;
      }
    }
    // At least one red pixel is required, so an icon drawn nowhere also fails.
    return red > 0;
  }
  // Reads the surface pixel at a given column and row of the item's picture, with the same offset
  // arithmetic as RedLiesOn.
  QColor SurfaceAt(const ScreenItem& item, int column, int row) const {
    const Placement& placement = PlacementOf(bitmaps_, item);
    return dialog_->surface().pixelColor(dialog_->displayOrigin() + QPoint(placement.x + column, placement.y + row));
  }

 private Q_SLOTS:
  // Destroys the dialog after every test function, so no shown window carries into the next one.
  void cleanup() { dialog_.reset(); }

  // Each row gives a model, whether it uses the large phone picture, and whether its demo has
  // frames. The note and the animate box both follow the frames flag.
  void phoneAndNotePerModel_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("frames");
    QTest::newRow("3310: small phone, frames") << "3310" << false << true;
    QTest::newRow("3410: large phone, frames") << "3410" << true << true;
    QTest::newRow("7110: large phone, no frames") << "7110" << true << false;
    QTest::newRow("6210: large phone, no frames") << "6210" << true << false;
  }
  void phoneAndNotePerModel() {
    QFETCH(QString, model);
    QFETCH(bool, large);
    QFETCH(bool, frames);
    Open(model.toStdString());
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("View phone's screen"));
    QCOMPARE(dialog_->surface().size(), PhonePictureSize(large));
    QCOMPARE(dialog_->displayOrigin(), PhoneDisplayWindow(large));
    // The note box is empty when the model has frames and holds kNote when it has none.
    QCOMPARE(Control<QPlainTextEdit>(*dialog_, 1144)->toPlainText(), frames ? QString() : kNote);
    QCOMPARE(Control<QCheckBox>(*dialog_, kIdAnimate)->isEnabled(), frames);
    QCOMPARE(List().frameCount > 0, frames);

    auto* icons = Control<QComboBox>(*dialog_, kIdIcon);
    QVERIFY(List().fixedCount > 2);
    QCOMPARE(icons->count(), List().fixedCount);
    QCOMPARE(icons->itemText(0), QStringLiteral("000"));
    QCOMPARE(icons->currentIndex(), 0);
    // The text box shows the first item's bitmap id as three hex digits.
    QCOMPARE(Control<QLineEdit>(*dialog_, 1138)->text(),
             QString::fromStdString(FormatHex(static_cast<std::uint32_t>(List().items[0].bitmapId), 3)));
    // The display's background is the picture's pixel just above it.
    const QPoint origin = dialog_->displayOrigin();
    QCOMPARE(dialog_->background(), PhonePicture(large).pixelColor(origin.x(), origin.y() - 1));
  }

  void theSelectedIconIsRed() {
    Open("3310");
    const ScreenItem selected = List().items[0];
    const MenuBitmap& bitmap = bitmaps_.menuBitmaps[static_cast<std::size_t>(selected.bitmapId)];
    bool sawDark = false, sawLight = false;
    for (int row = 0; row < bitmap.height; ++row) {
      for (int column = 0; column < bitmap.width; ++column) {
        // A set bitmap pixel is expected in dark red (100,0,0) and a clear one in light red
        // (255,155,155).
        const QColor expected = GetPixel(bitmap, Cell{column, row}) ? QColor(100, 0, 0) : QColor(255, 155, 155);
        (expected.red() == 100 ? sawDark : sawLight) = true;
        // Icons listed later may cover parts of the selected one.
        const QColor shown = SurfaceAt(selected, column, row);
        if (shown != expected) {
          // Only black or the background may replace a red pixel; any other colour fails.
          QVERIFY(shown == QColor(Qt::black) || shown == dialog_->background());
        }
      }
    }
    // The first icon must contain both set and clear pixels, or the colour check above would prove
    // only half of the mapping.
    QVERIFY(sawDark && sawLight);
    // Choosing another icon paints the first one black and white again.
    Control<QComboBox>(*dialog_, kIdIcon)->setCurrentIndex(1);
    QCOMPARE(dialog_->view().selected(), 1);
    // No red may remain outside icon 1, so icon 0 must have lost its red.
    QVERIFY(RedLiesOn(List().items[1]));
  }

  // The columns are the icon index, which spin box is edited, the value typed and the value
  // expected in the placement afterwards.
  void movingAnIcon_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("icon 0, X") << 0 << kIdX << 7 << 7;
    QTest::newRow("icon 1, Y") << 1 << kIdY << 5 << 5;
    QTest::newRow("icon 2, X, moves frame 0 along") << 2 << kIdX << 11 << 11;
    QTest::newRow("icon 3, Y, low 8 bits of 260") << 3 << kIdY << 260 << 4;
  }
  void movingAnIcon() {
    QFETCH(int, icon);
    QFETCH(int, field);
    QFETCH(int, typed);
    QFETCH(int, stored);
    Open("3310");
    // At least two frames are needed so that icons 2 and 3 each have a paired frame.
    QVERIFY(List().frameCount >= 2);
    Control<QComboBox>(*dialog_, kIdIcon)->setCurrentIndex(icon);
    const ScreenItem item = List().items[static_cast<std::size_t>(icon)];
    const MenuBitmap& bitmap = bitmaps_.menuBitmaps[static_cast<std::size_t>(item.bitmapId)];
    auto* x = qobject_cast<QSpinBox*>(Control<QSpinBox>(*dialog_, kIdX));
    auto* y = Control<QSpinBox>(*dialog_, kIdY);
    // The spin boxes start at the selected item's stored placement.
    QCOMPARE(x->value(), static_cast<int>(PlacementOf(bitmaps_, item).x));
    QCOMPARE(y->value(), static_cast<int>(PlacementOf(bitmaps_, item).y));
    // The arrows stay inside the display: 84 x 48 for this model.
    x->setValue(0);
    for (int i = 0; i < 100; ++i) x->stepUp();
    // Stepping up stops where the icon's right edge meets the display's edge; a 10-pixel-wide icon
    // ends at x 74.
    QCOMPARE(x->value(), 84 - bitmap.width);
    y->setValue(0);
    for (int i = 0; i < 100; ++i) y->stepUp();
    QCOMPARE(y->value(), 48 - bitmap.height);

    // Snapshots each frame's x and y before the edit, stored as pairs so frame j sits at 2j and
    // 2j+1.
    const std::vector<std::uint8_t> otherFrames = [&] {
      std::vector<std::uint8_t> positions;
      for (std::int32_t j = 0; j < List().frameCount; ++j) {
        positions.push_back(PlacementOf(bitmaps_, List().items[static_cast<std::size_t>(List().fixedCount + j)]).x);
        positions.push_back(PlacementOf(bitmaps_, List().items[static_cast<std::size_t>(List().fixedCount + j)]).y);
      }
      return positions;
    }();
    Control<QSpinBox>(*dialog_, field)->setValue(typed);
    const Placement& placement = PlacementOf(bitmaps_, item);
    // The typed value must reach the placement itself, not only the spin box.
    QCOMPARE(static_cast<int>(field == kIdX ? placement.x : placement.y), stored);
    // Fixed icon 2 + j carries frame j; icons 0 and 1 carry none.
    for (std::int32_t j = 0; j < List().frameCount; ++j) {
      const Placement& frame = PlacementOf(bitmaps_, List().items[static_cast<std::size_t>(List().fixedCount + j)]);
      const int value = field == kIdX ? frame.x : frame.y;
      const int old = otherFrames[static_cast<std::size_t>(2 * j + (field == kIdX ? 0 : 1))];
      // Only the frame paired with the edited icon takes the new value; for the row with icon 2,
      // frame 0 becomes 11 and every other frame keeps its old value.
      QCOMPARE(value, icon >= 2 && j == icon - 2 ? stored : old);
    }
    // The icon is drawn at its new place.
    QVERIFY(RedLiesOn(item));
  }

  void animation() {
    Open("3310");
    const int frames = List().frameCount;
    QVERIFY(frames > 0);
    auto* animate = Control<QCheckBox>(*dialog_, kIdAnimate);
    // The timer stays idle until the animate box is checked.
    QVERIFY(!dialog_->animationTimer().isActive());
    animate->click();
    QVERIFY(dialog_->animationTimer().isActive());
    QCOMPARE(dialog_->animationTimer().interval(), 500);

    // The first tick shows every frame; the last one drawn is whole.
    dialog_->Tick();
    QCOMPARE(dialog_->view().animationStep(), frames);
    const ScreenItem last = List().items[static_cast<std::size_t>(List().fixedCount + frames - 1)];
    const MenuBitmap& picture = bitmaps_.menuBitmaps[static_cast<std::size_t>(last.bitmapId)];
    for (int row = 0; row < picture.height; ++row) {
      for (int column = 0; column < picture.width; ++column) {
        // Frames are drawn in black on the background, not in the reds used for the selected icon.
        const QColor expected = GetPixel(picture, Cell{column, row}) ? QColor(Qt::black) : dialog_->background();
        QCOMPARE(SurfaceAt(last, column, row), expected);
      }
    }
    // Then A - 1, ..., 1, 0, A, ...
    std::vector<int> steps;
    // Runs frames + 1 more ticks; with 3 frames the steps are 2, 1, 0, then 3 again.
    for (int i = 0; i < frames + 1; ++i) {
      dialog_->Tick();
      steps.push_back(dialog_->view().animationStep());
    }
    std::vector<int> expected;
    for (int step = frames - 1; step >= 0; --step) expected.push_back(step);
    expected.push_back(frames);
    QCOMPARE(steps, expected);

    animate->click();
    QVERIFY(!dialog_->animationTimer().isActive());
    // Unchecking the box stops the timer and resets the step to 0.
    QCOMPARE(dialog_->view().animationStep(), 0);
    // The timer ends with the dialog.
    animate->click();
    // The box is checked again before reject, so the timer is running when the dialog closes.
    dialog_->reject();
    QVERIFY(!dialog_->animationTimer().isActive());
  }

  // Selecting an icon applies its position, so its paired frame lines up
  // with it; OK writes where both ended (the 3310 demo: frame 1 sits on
  // icon 3 at 55,1, as frames do in real images, and moves with it).
  void selectingAnIconLinesUpItsFrame() {
    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    shell::MainWindow window(scripted.services(), shell::EditorTable());
    QVERIFY(OpenDemo(window, dir));
    ScreenItem icon;
    ScreenItem frame;
    QPoint frameBefore;
    QPoint frameSelected;
    // The button click below opens the dialog modally, so this queued lambda runs inside the
    // dialog's own event loop and finds it as the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<ScreenViewDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      const ScreenItems& list = dialog->view().list();
      QVERIFY(list.frameCount > 1);
      icon = list.items[3];
      frame = list.items[static_cast<std::size_t>(list.fixedCount + 1)];
      frameBefore = {PlacementOf(*window.document().Find<MenuBitmapTable>(), frame).x, PlacementOf(*window.document().Find<MenuBitmapTable>(), frame).y};
      Control<QComboBox>(*dialog, kIdIcon)->setCurrentIndex(3);
      frameSelected = {PlacementOf(*window.document().Find<MenuBitmapTable>(), frame).x, PlacementOf(*window.document().Find<MenuBitmapTable>(), frame).y};
      Control<QSpinBox>(*dialog, kIdX)->setValue(56);
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    Control<QPushButton>(window, shell::kIdViewScreen)->click();
    // The frame is already at 55,1 before selecting icon 3 and is still there afterwards, so
    // lining it up moves nothing.
    QCOMPARE(frameBefore, QPoint(55, 1));
    QCOMPARE(frameSelected, QPoint(55, 1));
    const auto bytes = window.image().data();
    for (const ScreenItem& item : {icon, frame}) {
      const std::int32_t reference = PlacementOf(*window.document().Find<MenuBitmapTable>(), item).referenceOffset;
      // In the written image, the byte 4 past each reference offset holds x and the next byte
      // holds y. Both the icon and its frame must now read 56,1.
      QCOMPARE(int{bytes[static_cast<std::size_t>(reference + 4)]}, 56);
      QCOMPARE(int{bytes[static_cast<std::size_t>(reference + 5)]}, 1);
    }
    QVERIFY(window.modified());
  }

  // The demos' frames sit on their icons, as in real images: choosing every
  // icon in turn and pressing OK changes no byte, so the window stays
  // unmodified.
  void browsingTheIconsChangesNothing_data() {
    // One row per demo model.
    AddModelRows();
  }
  void browsingTheIconsChangesNothing() {
    QFETCH(QString, model);
    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    shell::MainWindow window(scripted.services(), shell::EditorTable());
    QVERIFY(OpenDemo(window, dir, model.toStdString()));
    const std::vector<std::uint8_t> before(window.image().data().begin(), window.image().data().end());
    int browsed = 0;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<ScreenViewDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      auto* icons = Control<QComboBox>(*dialog, kIdIcon);
      // Walks from the last index down to 0, so every call changes the current index and the walk
      // ends on icon 0, where the dialog started.
      for (int i = icons->count() - 1; i >= 0; --i, ++browsed) icons->setCurrentIndex(i);
      QTest::keyClick(dialog, Qt::Key_Return);
    });
    Control<QPushButton>(window, shell::kIdViewScreen)->click();
    // More than two selections shows that the lambda ran and that the combo had more than two
    // icons.
    QVERIFY(browsed > 2);
    // The image bytes must be identical after OK, and neither the window's own flag nor Qt's
    // modified mark may be set.
    QVERIFY(std::equal(before.begin(), before.end(), window.image().data().begin(), window.image().data().end()));
    QVERIFY(!window.modified() && !window.isWindowModified());
  }

  void okWritesPositionsAndCancelDropsThem_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
  }
  void okWritesPositionsAndCancelDropsThem() {
    QFETCH(bool, ok);
    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    shell::MainWindow window(scripted.services(), shell::EditorTable());
    QVERIFY(OpenDemo(window, dir));
    // Copies of the image and the bitmap table are taken before the dialog opens. The placement
    // checked below therefore holds the original y, whatever the dialog does to the document.
    const FlashImage before = window.image();
    const MenuBitmapTable bitmapsBefore = *window.document().Find<MenuBitmapTable>();
    ScreenItem moved;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<ScreenViewDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      moved = dialog->view().list().items[0];
      Control<QSpinBox>(*dialog, kIdY)->setValue(3);
      // Leaves the animation running, so closing the dialog must also deal with a live timer.
      Control<QCheckBox>(*dialog, kIdAnimate)->click();
      // Esc asks before the moved icon goes.
      if (!ok) scripted.QueueAnswer(ui::Answer::Discard);
      QTest::keyClick(dialog, ok ? Qt::Key_Return : Qt::Key_Escape);
    });
    Control<QPushButton>(window, shell::kIdViewScreen)->click();
    // Cancel raises exactly one question, answered Discard from the queue; OK raises none.
    QCOMPARE(scripted.messages().size(), std::size_t{ok ? 0u : 1u});

    const Placement& placement = PlacementOf(bitmapsBefore, moved);
    const std::int32_t yByte = placement.referenceOffset + 5;
    QCOMPARE(static_cast<int>(window.image().data()[static_cast<std::size_t>(yByte)]), ok ? 3 : int{placement.y});
    // Nothing but that byte changed.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.data().size(); ++i) changed += before.data()[i] != window.image().data()[i];
    // OK changes exactly the y byte, unless the icon's y was already 3, in which case it changes
    // nothing; Cancel changes nothing at all.
    QCOMPARE(changed, std::size_t{ok && placement.y != 3 ? 1u : 0u});
  }
};

QTEST_MAIN(ScreenViewDialogTest)
#include "ScreenViewDialogTest.moc"
