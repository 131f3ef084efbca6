/*
 * Builds flash images for the widget tests: a generated demo, and copies of it spoiled at offsets
 * that the image's own locators report. It also reads and writes these images as files. The other
 * half is a set of probe editors: each button's dialog factory, write-back and parse are templates
 * keyed by the button ID. They record what ran and act as the one shared Probe tells them. A test
 * resets probe(), sets its fields, drives the window and then reads the recorded ID lists.
 */
#include "GuiTestSupport.h"

#include <algorithm>
#include <cstring>

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "core/ByteOrder.h"
#include "core/PhoneModel.h"
#include "features/Feature.h"

namespace kestrix::guitest {
namespace {

std::size_t At(std::int64_t offset) { return static_cast<std::size_t>(offset); }

// Copies the bytes into a fresh image and runs both locators only to fill its offsets. Their
// results are dropped because callers test the offsets themselves, treating a negative one as an
// area not found.
FlashImage Located(const Bytes& bytes) {
  FlashImage image;
  image.AllocateData(static_cast<std::int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), image.data().begin());
  (void)image.LocatePpm();
  (void)image.LocateMcu();
  return image;
}

}  // namespace

FlashImage DemoImage(const std::string& model) {
  DemoImageLayout layout;
  layout.model = model;
  Result<FlashImage> made = MakeDemoImage(layout);
  if (!made) qFatal("MakeDemoImage failed: %s", made.message().c_str());
  FlashImage image = std::move(made.value());
  // Inside the MCU code area, far from the version text and the check values.
  const std::string_view marker = kBitmapMarker;
  // Placed where ProbeBitmapParse's search finds it, which is what lets the two MCU rows parse.
  std::copy(marker.begin(), marker.end(), image.data().begin() + 0x2000);
  return image;
}

Bytes DemoBytes(const std::string& model) {
  const FlashImage image = DemoImage(model);
  return Bytes(image.data().begin(), image.data().end());
}

void AddModelRows() {
  QTest::addColumn<QString>("model");
  for (const PhoneModelEntry& entry : PhoneModels()) {
    const QString model = QString::fromLatin1(entry.model.data(), static_cast<qsizetype>(entry.model.size()));
    QTest::newRow(qPrintable(model)) << model;
  }
}

Bytes WithoutPpm(Bytes bytes) {
  const FlashImage image = Located(bytes);
  if (image.ppmOffset < 0) qFatal("demo image without PPM");
  // Changes the third byte of the marker at ppmOffset so the PPM locator no longer matches there.
  bytes[At(image.ppmOffset) + 2] = 'X';
  return bytes;
}

Bytes WithDamagedPpm(Bytes bytes) {
  const FlashImage image = Located(bytes);
  // Writes 0x7FFFFFF0 big-endian into the field four bytes into section 2. That is far beyond any
  // demo image's size, so the section runs past the end.
  WriteBE32(&bytes[At(image.sectionOffset[2]) + 4], 0x7FFFFFF0);
  return bytes;
}

Bytes WithCheckEndOffTable(Bytes bytes) {
  const FlashImage image = Located(bytes);
  // Moves the six bytes that end at checkEnd so they end at kCheckEndOffTable instead, landing at
  // 0x1BFFFA through 0x1BFFFF. Their old place is then erased to 0xFF.
  const std::size_t from = At(image.checkEnd - 6);
  const std::size_t to = At(kCheckEndOffTable - 6);
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), 6, bytes.begin() + static_cast<std::ptrdiff_t>(to));
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), 6, std::uint8_t{0xFF});
  return bytes;
}

Bytes McuTextOnly(const Bytes& bytes) {
  const FlashImage image = Located(bytes);
  if (image.mcuTextOffset < 0) qFatal("demo image without MCU text");
  Bytes minimal(0x10000, 0xFF);
  // Keeps 64 bytes past the start of the version text, capped at the 0x10000-byte result. For
  // example, a text at 0x100 keeps the first 0x140 bytes and leaves the rest erased.
  const std::size_t keep = std::min<std::size_t>(At(image.mcuTextOffset) + 64, minimal.size());
  std::copy_n(bytes.begin(), keep, minimal.begin());
  return minimal;
}

Bytes WithoutMcuText(Bytes bytes) {
  const FlashImage image = Located(bytes);
  if (image.mcuTextOffset < 0) qFatal("demo image without MCU text");
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(image.mcuTextOffset), 4, std::uint8_t{'#'});
  if (Located(bytes).mcuTextOffset >= 0) qFatal("MCU text still found");
  return bytes;
}

Bytes Blank() { return Bytes(0x10000, 0xFF); }

void WriteFile(const QString& path, const Bytes& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

Bytes ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray content = file.readAll();
  return Bytes(content.begin(), content.end());
}

bool OpenDemo(shell::MainWindow& window, const QTemporaryDir& dir, const std::string& model) {
  const QString path = dir.filePath(QStringLiteral("demo.fls"));
  WriteFile(path, DemoBytes(model));
  return window.OpenFile(path);
}

Probe& probe() {
  // A single Probe for the whole process, shared by every probe editor; each test's init replaces
  // it with a fresh one.
  static Probe state;
  return state;
}

namespace {

// Ends itself once each exec() runs, as a user pressing OK or Cancel would.
class ProbeDialog : public QDialog {
 public:
  using QDialog::QDialog;
  int exec() override {
    Probe& p = probe();
    Probe::Ending ending = p.ending;
    // The first run after the dialog is made takes `ending`. Each later run takes the next entry
    // of laterEndings while any remain, then falls back to `ending`. With ending Ok and
    // laterEndings {Cancel}, the runs end Ok, then Cancel, then Ok again.
    if (p.runs++ > 0 && !p.laterEndings.empty()) {
      ending = p.laterEndings.front();
      p.laterEndings.erase(p.laterEndings.begin());
    }
    // The zero-delay timer fires inside QDialog::exec's own loop, so the dialog ends itself
    // without any user.
    QTimer::singleShot(0, this, [this, ending] { ending == Probe::Ending::Ok ? accept() : reject(); });
    return QDialog::exec();
  }
};

template <int Id>
std::unique_ptr<QDialog> MakeProbeDialog(Document& document, const ui::Ui& /*ui*/, QWidget* parent) {
  FlashImage& image = document.image;
  Probe& p = probe();
  p.dialogs.push_back(Id);
  p.runs = 0;
  // An xor changes the byte whatever its value, so the window always sees an edit. Resetting runs
  // above makes every newly made dialog start from `ending`.
  if (p.dialogTouches >= 0) image.data()[At(p.dialogTouches)] ^= 0x5A;
  return std::make_unique<ProbeDialog>(parent);
}

template <int Id>
Status ProbeWriteBack(Document& document) {
  FlashImage& image = document.image;
  Probe& p = probe();
  p.writeBacks.push_back(Id);
  if (p.writeBackTouches >= 0) image.data()[At(p.writeBackTouches)] ^= 0xA5;
  if (p.writeBackGrows > 0) {
    if (Status grown = image.ReplaceRange({}, image.PpmEnd() - 4, 0, p.writeBackGrows); !grown) return grown;
  }
  // The xor and the growth above have already happened, so a refused write-back has still changed
  // the image. refuseFirst counts down only while refuseWriteBack is false. With 2, the first two
  // calls refuse and the third passes, leaving it at -1.
  if (p.refuseWriteBack || p.refuseFirst-- > 0) {
    return Error{ErrorCode::NoRoom, "not enough free space behind the PPM: 12 more bytes needed"};
  }
  return Status::Ok();
}

template <int Id>
Status ProbePpmParse(Document& /*document*/) {
  probe().parses.push_back(Id);
  // This message is what each PPM button's tip shows after "Not available.".
  if (probe().ppmParseFails) return Error{ErrorCode::NoTable, "the probe's table is damaged"};
  return Status::Ok();
}

template <int Id>
Status ProbeBitmapParse(Document& document) {
  probe().parses.push_back(Id);
  // With no marker anywhere in the image, the MCU rows' table counts as absent; the error carries
  // no text.
  if (document.image.FindPattern(0, kBitmapMarker) == -1) return Error{ErrorCode::NoTable, ""};
  return Status::Ok();
}

template <int Id, shell::EditorArea Area>
shell::EditorEntry Row(const char* caption) {
  return {Id, caption, Area, &MakeProbeDialog<Id>, &ProbeWriteBack<Id>,
          Area == shell::EditorArea::Ppm ? &ProbePpmParse<Id> : &ProbeBitmapParse<Id>};
}

}  // namespace

std::vector<shell::EditorEntry> ProbeEditors() {
  using shell::EditorArea;
  // Deliberately listed MCU first: the window must still parse the PPM rows first.
  return {Row<shell::kIdBitmaps, EditorArea::Mcu>("&Bitmaps"),
          Row<shell::kIdFonts, EditorArea::Ppm>("&Fonts"),
          Row<shell::kIdRingtones, EditorArea::Ppm>("&Ringtones"),
          Row<shell::kIdOperators, EditorArea::Ppm>("&Operators"),
          Row<shell::kIdLanguages, EditorArea::Ppm>("&Languages"),
          Row<shell::kIdViewScreen, EditorArea::Mcu>("&View screen")};
}

void ScreenShot(QWidget& shown, const QString& path) {
  shown.show();
  shown.raise();
  shown.activateWindow();
  QTest::qWait(400);
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
  } else {
    shown.grab().save(path);
  }
}

}  // namespace kestrix::guitest
