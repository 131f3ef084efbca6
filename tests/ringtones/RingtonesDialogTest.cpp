// The Ringtones editor driven through its controls with the scripted ui and
// a sound output that records what it was handed: selection rules, the
// three Updates and their messages, reordering, Add and Delete, playback,
// the file buttons, and OK/Cancel through the main window.

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "gui/DialogTestSupport.h"
#include "gui/GuiTestSupport.h"
#include "gui/MarkingTranslator.h"
#include "midi/SmfBuilder.h"
#include "ringtones/RingtoneFiles.h"
#include "ringtones/RingtoneTexts.h"
#include "ringtones/RingtonesDialog.h"
#include "ringtones/ToneCoding.h"
#include "ringtones/TonePlayer.h"
#include "ringtones/ToneSynth.h"
#include "shell/MainWindow.h"
#include "gui/EditorRun.h"
#include "ParsedRingtones.h"
#include "ui/ScriptedUi.h"
#include "ui/Translations.h"
#include "ui/TypedText.h"

using namespace kestrix;
using namespace kestrix::ringtone_ids;
using guitest::Control;
using guitest::Items;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Records every call; "L", "P" and "S" in events, the last samples handed over.
class RecordingSound final : public ui::SoundOutput {
 public:
  // When false, Load refuses every image.
  bool available = true;
  // One letter per call, in order: 'L' for Load, 'P' for Play, 'S' for Stop.
  std::string events;
  ui::PcmFormat format;
  Bytes samples;
  // Stays -1 until Play is first called.
  std::int64_t playedFrom = -1;
  bool looping = true;

  // Clears the samples before any check, so a refused or empty load leaves none and a later Play
  // reports that nothing sounds.
  bool Load(const ui::PcmFormat& pcm, std::span<const std::uint8_t> bytes) override {
    events += 'L';
    samples.clear();
    if (!available || bytes.empty()) return false;
    format = pcm;
    samples.assign(bytes.begin(), bytes.end());
    return true;
  }
  // Sounds only if the last Load kept samples. The return value is what the dialog sees as started
  // or not.
  bool Play(std::int64_t position, bool loop) override {
    events += 'P';
    playedFrom = position;
    looping = loop;
    playing = !samples.empty();
    return playing;
  }
  void Stop() override {
    events += 'S';
    playing = false;
  }
  // The dialog learns that a tone has ended only through this. A test clears playing to end the
  // tone without a Stop.
  bool IsPlaying() const override { return playing; }
  bool playing = false;  // a test ends the sound by clearing it
};

// A minimal RIFF image from chunks given as tag and content.
Bytes Riff(const std::vector<std::pair<std::string, Bytes>>& chunks) {
  // The RIFF size field at bytes 4 to 7 stays zero until every chunk has been appended.
  Bytes out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  // Writes v little-endian over the four bytes starting at `at`.
  const auto le32 = [&out](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  for (const auto& [tag, content] : chunks) {
    out.insert(out.end(), tag.begin(), tag.end());
    // Makes room for the chunk's size, which is filled in place on the next line.
    out.resize(out.size() + 4);
    le32(out.size() - 4, static_cast<std::uint32_t>(content.size()));
    out.insert(out.end(), content.begin(), content.end());
    // A chunk of odd length gets one pad byte that its size field does not count, so a reader must
    // step over it. The three-byte "LIST" case depends on this.
    if (content.size() % 2 != 0) out.push_back(0);
  }
  // The RIFF size counts everything after its own field. With a 16-byte format and 6 data bytes
  // the image is 12 + 24 + 14 = 50 bytes, so 42 is written.
  le32(4, static_cast<std::uint32_t>(out.size() - 8));
  return out;
}

// Lays out the 16-byte PCM format body little-endian: format tag 1, channels, rate, bytes per
// second, block align and bits. It then cuts or zero-pads the body to size, so 14 drops the bits
// field and 12 drops the block align as well.
Bytes PcmFormatChunk(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::size_t size = 16) {
  // One channel of 16 bits gives 2 bytes per frame, and at 44100 frames a second 88200 bytes.
  const auto align = static_cast<std::uint16_t>(channels * bits / 8);
  const std::uint32_t perSecond = rate * align;
  Bytes f{1, 0, static_cast<std::uint8_t>(channels), static_cast<std::uint8_t>(channels >> 8)};
  for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
  for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(perSecond >> (8 * i)));
  f.push_back(static_cast<std::uint8_t>(align));
  f.push_back(static_cast<std::uint8_t>(align >> 8));
  f.push_back(static_cast<std::uint8_t>(bits));
  f.push_back(static_cast<std::uint8_t>(bits >> 8));
  f.resize(size, 0);
  return f;
}

// Returns the descriptions of a file dialog's filters, in order and without their patterns.
QStringList FilterTexts(const ui::FileDialogRequest& request) {
  QStringList texts;
  for (const ui::FileFilter& filter : request.filters) texts << filter.text;
  return texts;
}

Bytes ReadBytes(const QString& path) { return guitest::ReadFile(path); }

// RingtoneFileBytes needs a sink for macro errors; the expected bytes are computed without
// reporting any.
struct NullSink final : MacroErrorSink {
  void ReportMacroError(const std::string&) override {}
};

}  // namespace

// Each private slot is one test. Around each one, init builds a fresh scripted ui, recording
// output, demo 3310 image and dialog, and cleanup destroys the dialog and checks that the scripted
// ui was fully used.
class RingtonesDialogTest : public QObject {
  Q_OBJECT

 private:
  // services_ refers to scripted_ and sound_, and the dialog refers to services_, image_ and
  // table_. Members are destroyed in reverse order, so the dialog goes before everything it uses.
  std::unique_ptr<ui::ScriptedUi> scripted_;
  std::unique_ptr<RecordingSound> sound_;
  std::unique_ptr<ui::Ui> services_;
  FlashImage image_;
  RingtoneTable table_;
  std::unique_ptr<RingtonesDialog> dialog_;
  // Holds every file the tests write and is removed with the fixture.
  std::unique_ptr<QTemporaryDir> dir_;

  // The old dialog is destroyed before the new one is built on the same table. Tests that change
  // table_ directly call this to get a dialog built from the changed table.
  void Open() {
    dialog_.reset();
    dialog_ = std::make_unique<RingtonesDialog>(image_, table_, *services_);
  }
  void Select(int row) { guitest::Select(*dialog_, kList, row); }
  void Click(int id) { guitest::Click(*dialog_, id); }
  QString Field(int id) { return Control<QLineEdit>(*dialog_, id)->text(); }
  QPlainTextEdit* Box(int id) { return Control<QPlainTextEdit>(*dialog_, id); }
  QStringList ListNames() { return Items(*dialog_, kList); }
  QStringList ImageNames() {
    QStringList names;
    for (const Ringtone& ringtone : table_.ringtones) names << QString::fromStdString(ringtone.name);
    return names;
  }
  // Every file path lies inside this test's temporary folder.
  QString Path(const QString& name) { return dir_->filePath(name); }

 private Q_SLOTS:
  // Runs before each test, so each starts from the unedited demo image and empty records of
  // messages and file dialogs.
  void init() {
    scripted_ = std::make_unique<ui::ScriptedUi>();
    sound_ = std::make_unique<RecordingSound>();
    services_ = std::make_unique<ui::Ui>(ui::Ui{*scripted_, *scripted_, *scripted_, *sound_});
    image_ = guitest::DemoImage("3310");
    // Reparse fills table_ from the image. The rows used throughout, 0 to 5 for PPM and 6 to 8 for
    // MCU, follow from these counts.
    QVERIFY(Reparse(image_, table_));
    // The demo's 3310 holds six PPM ringtones and three MCU ringtones.
    QCOMPARE(table_.ppmRingtoneCount, 6);
    QCOMPARE(table_.mcuRingtoneCount, 3);
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    Open();
  }

  // The dialog is destroyed before the checks, so anything it asks while closing is counted. Every
  // queued answer must have been used, and no question may be left without one.
  void cleanup() {
    dialog_.reset();
    QVERIFY(!scripted_->HasUnusedAnswers());
    QCOMPARE(scripted_->unanswered(), 0);
  }

  // The first entry, Ring, is selected on opening, and every field is filled from it, with the
  // length taken from RingtoneLengthText.
  void showsTheFirstRingtoneWithEveryField() {
    QCOMPARE(ListNames(), ImageNames());
    QCOMPARE(ListNames().first(), QStringLiteral("Ring"));
    QCOMPARE(dialog_->current(), 0);
    QCOMPARE(Field(kName), QStringLiteral("Ring"));
    QCOMPARE(Field(kId), QStringLiteral("0001"));
    QCOMPARE(Field(kShortName), QStringLiteral("RNG1"));
    QCOMPARE(Field(kType), QStringLiteral("Ringtone"));
    QCOMPARE(Field(kPlace), QStringLiteral("PPM"));
    const Ringtone& ring = table_.ringtones[0];
    QCOMPARE(ring.noteCount(), 5);  // the replay marker plays c, d again
    // The entry's padding belongs to the tone data and shows with it.
    QCOMPARE(Field(kLength), QString::fromStdString(RingtoneLengthText(ring)));
    // The last two bytes, FF FF, are the entry's padding.
    QCOMPARE(Box(kHex)->toPlainText(), QStringLiteral("0A 01 5A 10 5C 10 0A 0A 5E 10 07 0B FF FF "));
    // The box shows "\n" where the display text has "\r\n", so all line breaks are removed on both
    // sides before comparing.
    QCOMPARE(Box(kTones)->toPlainText().remove(QLatin1Char('\n')),
             QString::fromStdString(TonesDisplayText(ring)).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    // The tones, Nokring and hex boxes all use the system's fixed-pitch font.
    for (int id : {kTones, kNokring, kHex}) QCOMPARE(Box(id)->font().family(), fixed);
    QVERIFY(Control<QPushButton>(*dialog_, kDelete)->isEnabled());
    QVERIFY(!Control<QLineEdit>(*dialog_, kName)->isReadOnly());
  }

  // IDs are zero-padded to four digits; longer ones show in full.
  void idsShowAtLeastFourDigits() {
    table_.ringtones[0].id = 7;
    table_.ringtones[1].id = 12345;
    Open();
    QCOMPARE(Field(kId), QStringLiteral("0007"));
    Select(1);
    QCOMPARE(Field(kId), QStringLiteral("12345"));
  }

  void mcuRingtoneLocksNameAndDelete() {
    // Row 6 is the first MCU ringtone, after the six PPM ones.
    Select(6);
    QCOMPARE(Field(kPlace), QStringLiteral("MCU"));
    QCOMPARE(Field(kName), QStringLiteral("MCU_Ringtone0"));
    QCOMPARE(Field(kShortName), QString());
    QVERIFY(Control<QLineEdit>(*dialog_, kName)->isReadOnly());
    QVERIFY(!Control<QPushButton>(*dialog_, kDelete)->isEnabled());
    const QStringList before = ImageNames();
    dialog_->Delete();  // even called directly, an MCU ringtone stays
    // Rename and the move buttons are tried too; the list, the selection and the PPM count must
    // all stay as they were.
    dialog_->Rename(QStringLiteral("Mine"));
    Click(kUp);
    Click(kDown);
    QCOMPARE(ImageNames(), before);
    QCOMPARE(dialog_->current(), 6);
    QCOMPARE(table_.ppmRingtoneCount, 6);
  }

  // Typing "er" at the end must rename both the table entry and the list item, without moving the
  // cursor from the end (6). The field takes at most 126 characters.
  void renameFollowsEveryKeystroke() {
    auto* name = Control<QLineEdit>(*dialog_, kName);
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, "er");
    QCOMPARE(table_.ringtones[0].name, std::string("Ringer"));
    QCOMPARE(ListNames().first(), QStringLiteral("Ringer"));
    QCOMPARE(name->text(), QStringLiteral("Ringer"));
    QCOMPARE(name->cursorPosition(), 6);
    QCOMPARE(name->maxLength(), 126);
  }

  // A character the name cannot hold is named under the field as it is
  // typed (once, however often it comes), the rest is stored; choosing
  // another ringtone takes the note away.
  void renameMarksWhatCannotBeStored() {
    // The dialog is shown so that the note label's own visibility can be checked; a hidden dialog
    // would hide it in any case.
    dialog_->show();
    auto* note = dialog_->findChild<QLabel*>(QStringLiteral("nameNote"));
    QVERIFY(note);
    QVERIFY(!note->isVisible());
    auto* name = Control<QLineEdit>(*dialog_, kName);
    name->setFocus();
    name->end(false);
    guitest::TypeKeys(name, QString(u8"中é中"));
    // Of the three typed characters only é is stored, as one byte; both 中 are dropped.
    QCOMPARE(table_.ringtones[0].name, std::string("Ring\xE9"));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QString(u8"\"中\" cannot be stored in a ringtone's name and will be left out."));
    // The field takes the warning colour while the note is shown, and loses it with the note.
    QCOMPARE(name->palette().color(QPalette::Base), ui::WarningFieldColour());
    Select(1);
    QVERIFY(!note->isVisible());
    QVERIFY(name->palette().color(QPalette::Base) != ui::WarningFieldColour());
  }

  // Each row gives the start row, the button pressed, the expected order afterwards and where the
  // selection ends.
  void upAndDownOnlyBetweenNeighboursOfOneType_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("selected");
    const QStringList demo{"Ring", "Beep", "Message", "Wake up", "Snake", "Fanfare",
                           "MCU_Ringtone0", "MCU_Ringtone1", "MCU_Ringtone2"};
    QStringList swapped = demo;
    swapped.swapItemsAt(0, 1);
    QTest::newRow("up to a same-type neighbour") << 1 << kUp << swapped << 0;
    QTest::newRow("down to a same-type neighbour") << 0 << kDown << swapped << 1;
    QTest::newRow("down past another type") << 1 << kDown << demo << 1;
    QTest::newRow("up at the top") << 0 << kUp << demo << 0;
    // Fanfare and MCU_Ringtone0 share the type, but MCU ringtones never move.
    QTest::newRow("down from the last PPM ringtone") << 5 << kDown << demo << 5;
    QTest::newRow("up from the first MCU ringtone") << 6 << kUp << demo << 6;
  }

  void upAndDownOnlyBetweenNeighboursOfOneType() {
    QFETCH(int, row);
    QFETCH(int, button);
    QFETCH(QStringList, names);
    QFETCH(int, selected);
    // In the demo Beep is a call tone, so its type is changed and the dialog reopened on it.
    table_.ringtones[1].type = kTypeRingtone;  // Ring and Beep become one type
    Open();
    // Copied before the move, so its ID and data can be found where Ring ends up.
    const Ringtone first = table_.ringtones[0];
    Select(row);
    Click(button);
    QCOMPARE(ImageNames(), names);
    QCOMPARE(ListNames(), names);
    QCOMPARE(dialog_->current(), selected);
    QCOMPARE(Control<QListWidget>(*dialog_, kList)->currentRow(), selected);
    // A move takes the whole ringtone along, its ID and data too.
    const auto moved = static_cast<std::size_t>(names.indexOf(QStringLiteral("Ring")));
    QCOMPARE(table_.ringtones[moved].id, first.id);
    QVERIFY(table_.ringtones[moved].data == first.data);
  }

  // With row 2 selected, Add inserts at 6, after the six PPM ringtones. The MCU ones shift to rows
  // 7 to 9, and the selection stays at row 2, still Message.
  void addGoesAfterTheLastPpmRingtone() {
    Select(2);
    Click(kAdd);
    QCOMPARE(table_.ppmRingtoneCount, 7);
    QCOMPARE(table_.ringtones.size(), std::size_t{10});
    QCOMPARE(ListNames().at(6), QStringLiteral("Untitled"));
    QCOMPARE(ListNames().mid(7), (QStringList{"MCU_Ringtone0", "MCU_Ringtone1", "MCU_Ringtone2"}));
    QCOMPARE(dialog_->current(), 2);  // the selection keeps its number

    const Ringtone& added = table_.ringtones[6];
    QCOMPARE(added.type, kTypeRingtone);
    QCOMPARE(added.id, 0u);
    QCOMPARE(added.tempo, 63);
    QCOMPARE(added.entryLength, 0);
    QVERIFY(added.data.empty() && added.notes.empty());
    Select(6);
    QCOMPARE(Field(kPlace), QStringLiteral("PPM"));
    // With no notes the length reads "0:0, 0 tones", and ID 0 still pads to four digits.
    QCOMPARE(Field(kLength), QStringLiteral("0:0, 0 tones"));
    QCOMPARE(Field(kId), QStringLiteral("0000"));

    // Selected on the first MCU ringtone, the new one takes that number's place.
    Select(7);
    Click(kAdd);
    // After the insert, row 7 holds the new PPM ringtone and the MCU ones start at 8.
    QCOMPARE(dialog_->current(), 7);
    QCOMPARE(Field(kName), QStringLiteral("Untitled"));
    QCOMPARE(Field(kPlace), QStringLiteral("PPM"));
  }

  void deleteSelectsThePreviousRingtone() {
    // Deleting Wake up at row 3 moves the selection to row 2.
    Select(3);
    Click(kDelete);
    QCOMPARE(table_.ppmRingtoneCount, 5);
    QCOMPARE(ImageNames().mid(0, 5), (QStringList{"Ring", "Beep", "Message", "Snake", "Fanfare"}));
    QCOMPARE(dialog_->current(), 2);
    QCOMPARE(Field(kName), QStringLiteral("Message"));

    // Down to the only PPM ringtone: deleting it selects index 0, now MCU.
    for (int i = 0; i < 4; ++i) {
      // Each pass deletes row 1, so Beep, Message, Snake and Fanfare go in turn and Ring is left.
      Select(1);
      Click(kDelete);
    }
    QCOMPARE(table_.ppmRingtoneCount, 1);
    Select(0);
    // With the last PPM ringtone gone, row 0 is MCU and Delete turns off.
    Click(kDelete);
    QCOMPARE(table_.ppmRingtoneCount, 0);
    QCOMPARE(ListNames(), (QStringList{"MCU_Ringtone0", "MCU_Ringtone1", "MCU_Ringtone2"}));
    QCOMPARE(dialog_->current(), 0);
    QCOMPARE(Field(kPlace), QStringLiteral("MCU"));
    QVERIFY(!Control<QPushButton>(*dialog_, kDelete)->isEnabled());
  }

  // Both Updates reject their text with an error. Update Hex adds a blank line and where the bad
  // entry starts to its fixed text.
  void badTextsShowTheirMessageAndChangeNothing_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString tonesError = QStringLiteral("Error in ringtone data! Can't update!");
    const QString hexError = QStringLiteral("Error in Hex data! Can't update!");
    QTest::newRow("tones: third token ZZ") << kTones << kUpdateTones << "10 5c ZZ 5d" << tonesError;
    QTest::newRow("tones: bad letter") << kTones << kUpdateTones << "10 5h" << tonesError;
    // A bad hex entry is named with its line and column after the fixed text.
    const auto at = [&hexError](const char* where) { return hexError + QStringLiteral("\n\n") + QLatin1String(where); };
    QTest::newRow("hex: token 1G") << kHex << kUpdateHex << "0A 01 1G 10 07 0B"
                                   << at("\"1G\" on line 1, column 7, is not a byte in hex.");
    QTest::newRow("hex: three digits") << kHex << kUpdateHex << "0A 100"
                                       << at("\"100\" on line 1, column 4, is not a byte in hex.");
    QTest::newRow("hex: second line, after a tab") << kHex << kUpdateHex << "0A 01 5A\n10\tZZ 0B"
                                                   << at("\"ZZ\" on line 2, column 4, is not a byte in hex.");
    QTest::newRow("hex: a character without a code page form") << kHex << kUpdateHex << QString(u8"0A 01\n 中0 0B")
                                                               << at("\"?0\" on line 2, column 2, is not a byte in hex.");
    // 255 repeats of 17 notes decode to more than 4096 notes.
    QString repeats = QStringLiteral("05 FF ");
    // Seventeen notes repeated 255 times give 4335, above 4096.
    for (int i = 0; i < 17; ++i) repeats += QStringLiteral("5A 10 ");
    QTest::newRow("hex: too many notes") << kHex << kUpdateHex << repeats + "06 07 0B"
                                         << at("The bytes hold more than 4096 notes.");
  }

  void badTextsShowTheirMessageAndChangeNothing() {
    QFETCH(int, box);
    QFETCH(int, button);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Selects Beep, starts playing, puts the bad text in one box and presses that box's Update.
    Select(1);
    // The ringtone and the three box texts are copied before the failed update, for comparison
    // afterwards.
    const Ringtone before = table_.ringtones[1];
    QStringList shown;
    for (int id : {kTones, kNokring, kHex}) shown << Box(id)->toPlainText();
    Click(kPlay);
    Box(box)->setPlainText(text);
    Click(button);

    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QCOMPARE(scripted_->messages()[0].kind, ui::MessageKind::Error);
    QCOMPARE(scripted_->messages()[0].text, message);
    const Ringtone& after = table_.ringtones[1];
    QVERIFY(after.data == before.data);
    QCOMPARE(TonesText(after), TonesText(before));
    QCOMPARE(after.seconds, before.seconds);
    QCOMPARE(after.name, before.name);
    for (int id : {kTones, kNokring, kHex}) {
      // Only the box given the bad text may differ. The index maps kTones, kNokring and kHex to 0,
      // 1 and 2, the order in which they were saved.
      if (id != box) QCOMPARE(Box(id)->toPlainText(), shown[id == kTones ? 0 : id == kNokring ? 1 : 2]);
    }
    QVERIFY(sound_->events.ends_with("PS"));  // an Update stops the player first
  }

  void updatesApplyTheirText() {
    // Tones: Beep's notes, loud flags included, become Ring's.
    Select(1);
    // Beep's tones text is copied into Ring's box and applied there.
    const QString beepTones = Box(kTones)->toPlainText();
    Select(0);
    Box(kTones)->setPlainText(beepTones);
    Click(kUpdateTones);
    QCOMPARE(TonesText(table_.ringtones[0]), TonesText(table_.ringtones[1]));
    // HexText breaks lines with "\r\n" while the box holds plain "\n", hence the removed "\r".
    QCOMPARE(Box(kHex)->toPlainText(), QString::fromStdString(HexText(table_.ringtones[0])).remove(QLatin1Char('\r')));
    QCOMPARE(Field(kLength), QString::fromStdString(RingtoneLengthText(table_.ringtones[0])));

    // Nokring: renames a PPM ringtone, and every note is not loud.
    Box(kNokring)->setPlainText(QStringLiteral("Tune:d=4,o=5,b=125:c,8d,e"));
    // A PPM ringtone takes the name before the colon, in the table, the list and the name field
    // alike.
    Click(kUpdateNokring);
    QCOMPARE(table_.ringtones[0].name, std::string("Tune"));
    QCOMPARE(ListNames().first(), QStringLiteral("Tune"));
    QCOMPARE(Field(kName), QStringLiteral("Tune"));
    QCOMPARE(table_.ringtones[0].noteCount(), 3);
    for (const ToneNote& note : table_.ringtones[0].notes) QCOMPARE(note.loud, std::uint8_t{0});

    // Hex: the new data is decoded and shown with its length.
    Box(kHex)->setPlainText(QStringLiteral("0A 01 5A 10 07 0B"));
    Click(kUpdateHex);
    QCOMPARE(table_.ringtones[0].noteCount(), 1);
    QCOMPARE(Field(kLength), QStringLiteral("0:0, 1 tones"));
    // The hex Update keeps the name, so the Nokring box still starts with "Tune:".
    QVERIFY(Box(kNokring)->toPlainText().startsWith(QStringLiteral("Tune:")));
    QVERIFY(scripted_->messages().empty());

    // An MCU ringtone's Nokring text never renames it; its data keeps the prefix.
    Select(7);
    Box(kNokring)->setPlainText(QStringLiteral("Other:d=4,o=5,b=125:c,d"));
    Click(kUpdateNokring);
    QCOMPARE(table_.ringtones[7].name, std::string("MCU_Ringtone1"));
    // Row 7 is MCU_Ringtone1: its data still starts with kMcuPrefix, and both Nokring notes are
    // taken.
    QCOMPARE(table_.ringtones[7].data.front(), kMcuPrefix);
    QCOMPARE(table_.ringtones[7].noteCount(), 2);
  }

  // A character without a Windows-1250 form in a Nokring name reads as the
  // stand-in "?", which the name keeps: the user is told which ones.
  void nokringNameTellsWhatReadAsStandIn() {
    Select(0);
    Box(kNokring)->setPlainText(QString(u8"Tune中😀:d=4,o=5,b=125:c,8d,e"));
    Click(kUpdateNokring);
    // Each of the two characters becomes one "?" in the stored name, and a single warning lists
    // both.
    QCOMPARE(table_.ringtones[0].name, std::string("Tune??"));
    QCOMPARE(table_.ringtones[0].noteCount(), 3);
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QCOMPARE(scripted_->messages()[0].kind, ui::MessageKind::Warning);
    QCOMPARE(scripted_->messages()[0].text, QString(u8"The ringtone was read with these changes:\n\n"
                                                    u8"\"中\", \"😀\" has no Windows-1250 form and was read as \"?\"."));
  }

  void playHandsTheSynthesizedSamplesOver() {
    // Row 3, Wake up, is played from the start.
    Select(3);
    Click(kPlay);
    const Bytes wav = SynthesizeWav(table_.ringtones[3]);
    QCOMPARE(sound_->events, std::string("L") + "P");
    // The output receives the samples without the 44-byte WAV header, in the format read from that
    // header: 44100 Hz, one channel, 16 bits, not looping.
    QVERIFY(sound_->samples == Bytes(wav.begin() + 44, wav.end()));
    QCOMPARE(sound_->format.sampleRate, 44100);
    QCOMPARE(sound_->format.channels, 1);
    QCOMPARE(sound_->format.bitsPerSample, 16);
    QCOMPARE(sound_->playedFrom, std::int64_t{0});
    QVERIFY(!sound_->looping);

    Click(kStop);
    QCOMPARE(sound_->events, std::string("LPS"));
    // Double click plays the current ringtone again, stopping the old sound.
    auto* list = Control<QListWidget>(*dialog_, kList);
    Q_EMIT list->itemDoubleClicked(list->item(3));
    // The double-click adds "SLP": the sound is stopped again, although the button already stopped
    // it, then the samples are loaded again and played.
    QCOMPARE(sound_->events, std::string("LPSSLP"));
    // A selection change stops it.
    Select(4);
    QCOMPARE(sound_->events.back(), 'S');
    // Closing stops it and drops the samples.
    dialog_.reset();
    // Closing records a Stop and then a Load. Load clears the samples first, so none are left.
    QVERIFY(sound_->events.ends_with("SL"));
    QVERIFY(sound_->samples.empty());
  }

  // Play stays pressed in and Stop is on while the tone sounds; beside them
  // a note says that it plays, or why nothing does.
  void playAndStopShowWhetherSomethingPlays() {
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    // The note has its room beforehand: the buttons after it never move.
    auto* load = Control<QPushButton>(*dialog_, kLoad);
    // The Load button's place is taken before anything plays, so changes to the note text can be
    // seen to move no button.
    const QPoint loadAt = load->mapTo(dialog_.get(), QPoint());
    const auto loadStays = [&] { return load->mapTo(dialog_.get(), QPoint()) == loadAt; };
    auto* play = Control<QPushButton>(*dialog_, kPlay);
    auto* stop = Control<QPushButton>(*dialog_, kStop);
    auto* state = dialog_->findChild<QLabel*>(QStringLiteral("playState"));
    QVERIFY(state);
    QVERIFY(play->isCheckable());
    QVERIFY(!play->isChecked());
    QVERIFY(!stop->isEnabled());
    QCOMPARE(state->text(), QString());

    Click(kPlay);
    QVERIFY(play->isChecked());
    QVERIFY(stop->isEnabled());
    QCOMPARE(state->text(), QStringLiteral("Playing"));
    Click(kStop);
    QVERIFY(!play->isChecked());
    QVERIFY(!stop->isEnabled());
    QCOMPARE(state->text(), QString());

    // The tone running to its end is noticed without a click.
    Click(kPlay);
    // The recording output now reports that nothing plays, and the dialog must notice this by
    // itself within 2000 ms.
    sound_->playing = false;
    QTRY_VERIFY_WITH_TIMEOUT(!play->isChecked(), 2000);
    QVERIFY(!stop->isEnabled());
    QCOMPARE(state->text(), QString());

    sound_->available = false;
    // Load refuses now, so Play is not left pressed, and the note gives the cause.
    Click(kPlay);
    QVERIFY(!play->isChecked());
    QCOMPARE(state->text(), QStringLiteral("No sound output available"));
    QVERIFY(loadStays());
    sound_->available = true;
    Click(kAdd);
    Select(6);  // Untitled, no notes
    Click(kPlay);
    // A ringtone without notes is not played either, and the note says so; neither case opens a
    // message box.
    QCOMPARE(state->text(), QStringLiteral("Nothing to play"));
    QVERIFY(loadStays());
    QVERIFY(scripted_->messages().empty());
  }

  void playIsSilentWithoutSoundOrNotes() {
    sound_->available = false;
    // Without sound output the dialog still tries Load but calls nothing else.
    Click(kPlay);
    QCOMPARE(sound_->events, std::string("L"));
    sound_->available = true;
    sound_->events.clear();
    Click(kAdd);
    Select(6);  // Untitled, no notes
    Click(kPlay);
    // For a ringtone without notes no Play reaches the output.
    QCOMPARE(sound_->events.find('P'), std::string::npos);
    QVERIFY(scripted_->messages().empty());
  }

  void wavImagesAreReadByTheirChunks_data() {
    QTest::addColumn<Bytes>("image");
    QTest::addColumn<int>("sampleBytes");  // -1: refused
    QTest::addColumn<int>("bits");
    const Bytes pcm{1, 2, 3, 4, 5, 6};
    QTest::newRow("fmt then data") << Riff({{"fmt ", PcmFormatChunk(1, 44100, 16)}, {"data", pcm}}) << 6 << 16;
    // The three-byte LIST chunk, padded to four, comes first, and data comes before fmt. The
    // reader must therefore walk the chunks by their sizes and padding instead of expecting a
    // fixed order.
    QTest::newRow("odd chunk first") << Riff({{"LIST", {9, 9, 9}}, {"data", pcm}, {"fmt ", PcmFormatChunk(1, 8000, 8)}})
                                     << 6 << 8;
    // This format lacks the bits field, yet 16 bits are expected.
    QTest::newRow("14-byte format") << Riff({{"fmt ", PcmFormatChunk(2, 8000, 16, 14)}, {"data", pcm}}) << 6 << 16;
    // A 12-byte format is refused.
    QTest::newRow("format too short") << Riff({{"fmt ", PcmFormatChunk(1, 44100, 16, 12)}, {"data", pcm}}) << -1 << 0;
    QTest::newRow("no data") << Riff({{"fmt ", PcmFormatChunk(1, 44100, 16)}}) << -1 << 0;
    QTest::newRow("empty data") << Riff({{"fmt ", PcmFormatChunk(1, 44100, 16)}, {"data", {}}}) << -1 << 0;
    Bytes notWave = Riff({{"fmt ", PcmFormatChunk(1, 44100, 16)}, {"data", pcm}});
    // Byte 8 is the first letter of the form type, "WAVE" in a wave image.
    notWave[8] = 'X';
    QTest::newRow("not WAVE") << notWave << -1 << 0;
    // A data size past the end of the image is cut at the end.
    Bytes cut = Riff({{"fmt ", PcmFormatChunk(1, 44100, 16)}, {"data", pcm}});
    // The data chunk is last, so its size field starts 10 bytes before the end: 4 size bytes and
    // then 6 samples. Its low byte set to 0x40 claims 64 bytes where only 6 remain, and the reader
    // keeps those 6.
    cut[cut.size() - 10] = 0x40;
    QTest::newRow("data size past the end") << cut << 6 << 16;
  }

  void wavImagesAreReadByTheirChunks() {
    QFETCH(Bytes, image);
    QFETCH(int, sampleBytes);
    QFETCH(int, bits);
    // When an image is accepted, checks its sample count, its first sample byte and its bits per
    // sample.
    const std::optional<WavPcm> pcm = ReadWavImage(image);
    QCOMPARE(pcm.has_value(), sampleBytes >= 0);
    if (!pcm) return;
    QCOMPARE(static_cast<int>(pcm->samples.size()), sampleBytes);
    QCOMPARE(pcm->samples.front(), std::uint8_t{1});
    QCOMPARE(pcm->format.bitsPerSample, bits);
  }

  // Only lower-case .txt and .rttf mean Nokring, .mid MIDI and .wav WAV. Any other name, including
  // .TXT and no extension, saves the entry as a chunk, for PPM row 1 and MCU row 7 alike.
  void saveAsChoosesTheKindByExtension_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("kind");
    const auto k = [](RingtoneFileKind kind) { return static_cast<int>(kind); };
    QTest::newRow("txt") << "a.txt" << 0 << k(RingtoneFileKind::Nokring);
    QTest::newRow("rttf") << "a.rttf" << 0 << k(RingtoneFileKind::Nokring);
    QTest::newRow("mid") << "a.mid" << 0 << k(RingtoneFileKind::Midi);
    QTest::newRow("wav") << "a.wav" << 3 << k(RingtoneFileKind::Wav);
    QTest::newRow("TXT is a chunk") << "a.TXT" << 0 << k(RingtoneFileKind::Chunk);
    QTest::newRow("no extension, PPM chunk") << "a" << 1 << k(RingtoneFileKind::Chunk);
    QTest::newRow("MCU chunk") << "a.re" << 7 << k(RingtoneFileKind::Chunk);
  }

  void saveAsChoosesTheKindByExtension() {
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, kind);
    Select(row);
    const QString name = QString::fromStdString(table_.ringtones[static_cast<std::size_t>(row)].name);
    scripted_->QueueFileName(Path(file));
    Click(kSaveAs);

    QCOMPARE(scripted_->fileDialogs().size(), std::size_t{1});
    const auto& call = scripted_->fileDialogs()[0];
    QVERIFY(call.save);
    // The save dialog proposes "3310_" followed by the ringtone's name.
    QCOMPARE(call.request.initialPath, QStringLiteral("3310_") + name);
    QCOMPARE(FilterTexts(call.request), (QStringList{"Nokring file (*.txt; *.rttf)", "Midi file (*.mid)",
                                                     "Wave file (*.wav)", "Ringtone file (*.re; *.*)"}));
    QVERIFY(scripted_->messages().empty());

    FlashImage copy = image_;
    RingtoneTable copyTable = table_;
    NullSink sink;
    // RingtoneFileBytes takes the image and the table by reference, so it is given copies. Its
    // bytes must equal the file written.
    auto expected =
        RingtoneFileBytes(copy, copyTable, static_cast<std::size_t>(row), static_cast<RingtoneFileKind>(kind), sink);
    QVERIFY(expected && expected.value());
    QVERIFY(ReadBytes(Path(file)) == *expected.value());
    if (kind == static_cast<int>(RingtoneFileKind::Midi)) {
      // After a MIDI save the tones box shows the ringtone's MIDI macro string.
      QCOMPARE(Box(kTones)->toPlainText(), QString::fromStdString(MidiMacroString(table_.ringtones[0])));
    }
  }

  void chunkSaveWritesTheWholeListIntoTheImageFirst() {
    Select(1);
    dialog_->Rename(QStringLiteral("Renamed"));
    // ID 1 already belongs to Ring, shown as "0001", so Beep now repeats it.
    table_.ringtones[1].id = 1;  // a repeated ID gets the smallest free one
    scripted_->QueueFileName(Path("beep.re"));
    // Saving a chunk writes the whole list into the image first. A fresh Reparse shows the new
    // name and ID 2, the smallest free one, and the ID field shows 0002 too.
    Click(kSaveAs);
    FlashImage reread = image_;
    RingtoneTable rereadTable;
    QVERIFY(Reparse(reread, rereadTable));
    QCOMPARE(rereadTable.ringtones[1].name, std::string("Renamed"));
    QCOMPARE(rereadTable.ringtones[1].id, 2u);
    QCOMPARE(Field(kId), QStringLiteral("0002"));
    const Bytes chunk = ReadBytes(Path("beep.re"));
    QVERIFY(chunk.size() > 24);
    // In the chunk, byte 3 holds 2, and bytes 17 to 23 hold the seven letters of "Renamed".
    QCOMPARE(chunk[3], std::uint8_t{2});
    QCOMPARE(std::string(chunk.begin() + 17, chunk.begin() + 24), std::string("Renamed"));
  }

  void loadTakesAChunkIntoTheCurrentRingtone() {
    // Ring, selected after init, is saved as a chunk and then loaded into Beep at row 1.
    scripted_->QueueFileName(Path("ring.re"));
    Click(kSaveAs);
    Select(1);
    scripted_->QueueFileName(Path("ring.re"));
    Click(kLoad);

    const auto& call = scripted_->fileDialogs().back();
    QVERIFY(!call.save);
    // The open dialog proposes "3310_" and the target's name, with its filters in an order of
    // their own.
    QCOMPARE(call.request.initialPath, QStringLiteral("3310_Beep"));
    QCOMPARE(FilterTexts(call.request),
             (QStringList{"Nokring file (*.txt; *.rttf)", "Ringtone file (*.re; *.*)", "Midi file (*.mid)"}));
    const Ringtone& ring = table_.ringtones[0];
    const Ringtone& loaded = table_.ringtones[1];
    // The chunk brings Ring's name, ID, short name and tones; only the type stays Beep's.
    QCOMPARE(loaded.name, std::string("Ring"));
    QCOMPARE(loaded.id, ring.id);
    QVERIFY(loaded.shortName == ring.shortName);
    QCOMPARE(loaded.type, kTypeCallTone);  // the type stays the target's
    QCOMPARE(TonesText(loaded), TonesText(ring));
    QCOMPARE(ListNames().at(1), QStringLiteral("Ring"));
    QCOMPARE(Field(kName), QStringLiteral("Ring"));
    QCOMPARE(Box(kHex)->toPlainText(), QString::fromStdString(HexText(loaded)).remove(QLatin1Char('\r')));

    // A Nokring file, chosen by its extension.
    guitest::WriteFile(Path("tune.txt"), Bytes{'T', 'u', 'n', 'e', ':', 'd', '=', '4', ',', 'o', '=', '5', ',', 'b',
                                              '=', '6', '3', ':', 'c', ',', 'e'});
    scripted_->QueueFileName(Path("tune.txt"));
    Click(kLoad);
    // The .txt extension makes the same Load read Nokring text, which renames the ringtone and
    // gives it two notes.
    QCOMPARE(loaded.name, std::string("Tune"));
    QCOMPARE(loaded.noteCount(), 2);
    QVERIFY(scripted_->messages().empty());
  }

  void loadTakesTheChosenMelodyOfAMidiFile() {
    using kestrix::testing::Smf;
    using kestrix::testing::SmfTrack;
    SmfTrack one;
    // Track one has three notes on channel 1; track two has two notes on channel 3 and four on
    // channel 10.
    one.Note(0, 1, 60, 96).Note(0, 1, 62, 96).Note(0, 1, 64, 96).End();
    SmfTrack two;
    two.Note(0, 3, 72, 96).Note(0, 3, 74, 96, 120);
    for (int i = 0; i < 4; ++i) two.Note(0, 10, 36, 10);
    guitest::WriteFile(Path("song.mid"), Smf(1, 96, {one, two.End()}));
    guitest::WriteFile(Path("solo.mid"), Smf(0, 96, {SmfTrack().Note(0, 5, 69, 192).End()}));
    Select(1);

    // Two melodies: the list asks, the most notes first; the second is taken.
    scripted_->QueueFileName(Path("song.mid"));
    // The answer is queued before the click; index 1 picks the second entry of the list.
    scripted_->QueueChoice(1);
    Click(kLoad);
    QCOMPARE(scripted_->choiceLists().size(), std::size_t{1});
    // Tracks are listed by note count, most first. The channel 10 notes are not offered here.
    QCOMPARE(scripted_->choiceLists()[0],
             (QStringList{"Track 1, channel 1: 3 notes", "Track 2, channel 3: 2 notes"}));
    const Ringtone& loaded = table_.ringtones[1];
    // A MIDI melody replaces only the notes and the data, not the name.
    QCOMPARE(loaded.name, std::string("Beep"));  // the name stays
    QCOMPARE(TonesText(loaded), std::string("40 6c\t40 6D\t1B p"));
    QCOMPARE(Box(kHex)->toPlainText(), QString::fromStdString(HexText(loaded)).remove(QLatin1Char('\r')));

    // Cancelling the list changes nothing and says nothing.
    const std::string before = TonesText(loaded);
    scripted_->QueueFileName(Path("song.mid"));
    // nullopt answers the list as if it were cancelled.
    scripted_->QueueChoice(std::nullopt);
    Click(kLoad);
    QCOMPARE(TonesText(loaded), before);

    // One melody: no question.
    scripted_->QueueFileName(Path("solo.mid"));
    Click(kLoad);
    // A single melody asks nothing, so the number of lists stays at 2.
    QCOMPARE(scripted_->choiceLists().size(), std::size_t{2});
    QCOMPARE(TonesText(loaded), std::string("80 5a"));
    QVERIFY(!scripted_->HasUnusedAnswers());
    QCOMPARE(scripted_->messages().size(), std::size_t{2});  // the two list questions, no error
  }

  // A file of drums alone offers its drum tracks, as the command line's
  // --channel 10 takes them; without the list the GUI could not.
  void aDrumsOnlyMidiFileOffersItsDrums() {
    using kestrix::testing::Smf;
    using kestrix::testing::SmfTrack;
    SmfTrack drums;
    // Four drum notes on channel 10 make up the only track.
    for (int i = 0; i < 4; ++i) drums.Note(0, 10, 38, 48);
    guitest::WriteFile(Path("drums.mid"), Smf(0, 96, {drums.End()}));
    Select(1);
    const std::string before = TonesText(table_.ringtones[1]);

    scripted_->QueueFileName(Path("drums.mid"));
    scripted_->QueueChoice(std::nullopt);
    Click(kLoad);
    // The only entry offered is marked as drums, and cancelling it leaves the notes as they were.
    QCOMPARE(scripted_->choiceLists(), (std::vector<QStringList>{{"Track 1, channel 10 (drums): 4 notes"}}));
    QCOMPARE(TonesText(table_.ringtones[1]), before);

    scripted_->QueueFileName(Path("drums.mid"));
    scripted_->QueueChoice(0);
    Click(kLoad);
    QCOMPARE(table_.ringtones[1].noteCount(), 4);
    // Both lists are recorded as questions, and nothing else is shown.
    for (const auto& message : scripted_->messages()) QCOMPARE(message.kind, ui::MessageKind::Question);
  }

  void loadKnowsAMidiFileByItsHeader() {
    using kestrix::testing::Smf;
    using kestrix::testing::SmfTrack;
    Select(1);
    // None of these names ends in lower-case ".mid", yet each one is read as MIDI.
    for (const char* name : {"solo.kar", "solo.MID", "solo.midi"}) {
      guitest::WriteFile(Path(name), Smf(0, 96, {SmfTrack().Note(0, 5, 71, 192).End()}));
      scripted_->QueueFileName(Path(name));
      Click(kLoad);
      QCOMPARE(TonesText(table_.ringtones[1]), std::string("80 5b"));
      // Cleared so that a failed load in the next round cannot pass by showing the previous
      // result.
      table_.ringtones[1].notes.clear();
    }
    QVERIFY(!scripted_->HasUnusedAnswers());
    QVERIFY(scripted_->messages().empty());  // no chunk file refused
  }

  void updateAndLoadSayWhatTheReaderChanged() {
    Select(0);
    // "zz" is not a note; it is read as a pause, and the Update warns with the note's number.
    Box(kNokring)->setPlainText(QStringLiteral("Fanfare:d=4,o=5,b=120:c,e,g,zz"));
    Click(kUpdateNokring);
    QCOMPARE(TonesText(table_.ringtones[0]), std::string("40 5c\t40 5e\t40 5g\t40 p"));
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QCOMPARE(scripted_->messages()[0].kind, ui::MessageKind::Warning);
    QCOMPARE(scripted_->messages()[0].text, QStringLiteral("The ringtone was read with these changes:\n\n"
                                                           "Note 4 \"zz\" is not a note; it became a pause."));

    // Fifteen whole notes at 45 beats a minute, each 4 × 60 / 45 ≈ 5.3 s, all longer than one
    // ringtone note can be.
    std::string slow = "Slow:d=1,o=5,b=45:";
    for (int i = 0; i < 14; ++i) slow += "c,";
    slow += "c";
    guitest::WriteFile(Path("slow.txt"), Bytes(slow.begin(), slow.end()));
    scripted_->QueueFileName(Path("slow.txt"));
    Click(kLoad);
    QCOMPARE(table_.ringtones[0].name, std::string("Slow"));
    QCOMPARE(scripted_->messages().size(), std::size_t{2});
    const QString text = scripted_->messages()[1].text;
    // The load warning describes the first twelve shortened notes and counts the other three.
    QVERIFY(text.contains(QStringLiteral("Note 1 (c5, 5.3 s) is longer than a ringtone note can be; it was shortened to 2.0 s.")));
    QVERIFY(text.contains(QStringLiteral("Note 12 ")));
    QVERIFY(!text.contains(QStringLiteral("Note 13 ")));  // twelve are listed
    QVERIFY(text.endsWith(QStringLiteral("... and 3 more.")));
  }

  void unreadableAndUnwritableFilesChangeNothing() {
    // Two unreadable chunks, an unwritable path, a missing MIDI file and a cancelled Save all are
    // each tried on row 2.
    Select(2);
    const Ringtone before = table_.ringtones[2];
    const Bytes bytes(image_.data().begin(), image_.data().end());

    scripted_->QueueFileName(Path("missing.re"));
    Click(kLoad);
    // An 8-byte chunk whose header claims 4096 bytes.
    guitest::WriteFile(Path("short.re"), Bytes{0, 0, 0, 1, 0, 0, 0x10, 0});  // claims 4096 bytes
    scripted_->QueueFileName(Path("short.re"));
    Click(kLoad);
    scripted_->QueueFileName(Path("no/such/folder/x.txt"));
    Click(kSaveAs);
    scripted_->QueueFileName(Path("tune.mid"));  // a MIDI file that is not there
    Click(kLoad);
    scripted_->QueueFileCancel();
    Click(kSaveAll);

    // Cancelling Save all shows nothing, so the four earlier attempts give the four errors.
    // Messages 0 and 3 are the missing files, 1 the short chunk and 2 the folder that does not
    // exist.
    QCOMPARE(scripted_->messages().size(), std::size_t{4});
    for (const auto& message : scripted_->messages()) QCOMPARE(message.kind, ui::MessageKind::Error);
    QVERIFY(scripted_->messages()[0].text.contains(QStringLiteral("could not be loaded")));
    QVERIFY(scripted_->messages()[2].text.contains(QStringLiteral("could not be written")));
    QVERIFY(scripted_->messages()[3].text.contains(QStringLiteral("could not be loaded")));
    QCOMPARE(table_.ringtones[2].name, before.name);
    QVERIFY(table_.ringtones[2].data == before.data);
    // No attempt changes the image bytes, and no folder is created for the unwritable path.
    QVERIFY(std::equal(bytes.begin(), bytes.end(), image_.data().begin(), image_.data().end()));
    QVERIFY(!QFileInfo::exists(Path("no")));
  }

  void saveAllWritesOneFilePerRingtone() {
    QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("my.tones")));
    // The chosen name x.wav gives the kind and a prefix; each ringtone is written as x_<name>.wav
    // in the same folder.
    scripted_->QueueFileName(Path("my.tones/x.wav"));
    Click(kSaveAll);
    const auto& call = scripted_->fileDialogs()[0];
    QCOMPARE(call.request.initialPath, QStringLiteral("3310"));
    QCOMPARE(FilterTexts(call.request), (QStringList{"Nokring file (*.txt)", "Midi file (*.mid)",
                                                     "Wave file (*.wav)", "Ringtone chunk file"}));
    // The files stay in the chosen folder, whose name has a dot of its own.
    for (const QString& name : ImageNames()) {
      const Bytes wav = ReadBytes(Path("my.tones/x_" + name + ".wav"));
      // Each file must be longer than the 44-byte header and start with the 'R' of "RIFF".
      QVERIFY2(wav.size() > 44 && wav[0] == 'R', qPrintable(name));
    }
    QVERIFY(scripted_->messages().empty());
  }

  // Files that could not be written are counted in words and each named
  // once, the count right for one and for several.
  void saveAllNamesEachFailedFileOnce_data() {
    QTest::addColumn<int>("blocked");
    QTest::addColumn<QString>("heading");
    QTest::newRow("one") << 1 << QStringLiteral("1 ringtone file could not be written:\n\n");
    QTest::newRow("three") << 3 << QStringLiteral("3 ringtone files could not be written:\n\n");
  }
  void saveAllNamesEachFailedFileOnce() {
    QFETCH(int, blocked);
    QFETCH(QString, heading);
    const QStringList names = ImageNames();
    QVERIFY(names.size() > blocked);
    // A folder of a file's name is in the way of that file only.
    for (int i = 0; i < blocked; ++i) QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("all_") + names[i] + QStringLiteral(".txt")));
    scripted_->QueueFileName(Path("all.txt"));
    Click(kSaveAll);
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    const QString text = scripted_->messages()[0].text;
    // The heading uses the singular for one file and the plural for three.
    QVERIFY2(text.startsWith(heading), qPrintable(text));
    for (int i = 0; i < names.size(); ++i) {
      const QString file = Path(QStringLiteral("all_") + names[i] + QStringLiteral(".txt"));
      // Each blocked file is named exactly once in the message, and every other one exists as a
      // file.
      QVERIFY2(text.count(file) == (i < blocked ? 1 : 0), qPrintable(text));
      QCOMPARE(QFileInfo(file).isFile(), i >= blocked);
    }
  }

  // A translation reaches the fields' words, the file dialogs' descriptions
  // (not their patterns) and the texts built outside the dialog's class,
  // each a whole sentence with its count.
  void translationReachesFiltersAndCountedMessages() {
    // The marking translator puts brackets around every text translated in its context, so a text
    // without brackets has not been through translation.
    const guitest::MarkingTranslator marking(QStringLiteral("kestrix::RingtonesDialog"));
    // The type lists' descriptions are marked in the format rows, in one context.
    const guitest::MarkingTranslator formats(QStringLiteral("kestrix::FileFormats"));
    Open();
    // The type and the length are the dialog's words for the model's figures.
    QCOMPARE(Field(kType), QStringLiteral("[Ringtone]"));
    QCOMPARE(Field(kLength), QLatin1Char('[') + QString::fromStdString(RingtoneLengthText(table_.ringtones[0])) + QLatin1Char(']'));
    scripted_->QueueFileCancel();
    Click(kLoad);
    scripted_->QueueFileCancel();
    Click(kSaveAs);
    const QStringList names = ImageNames();
    // With seven blocked files the message names six and ends with "and 1 more."
    constexpr int kBlocked = 7;  // one more than a message names
    QVERIFY(names.size() >= kBlocked);
    for (int i = 0; i < kBlocked; ++i) {
      QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("all_") + names[i] + QStringLiteral(".txt")));
    }
    scripted_->QueueFileName(Path("all.txt"));
    Click(kSaveAll);

    const auto& calls = scripted_->fileDialogs();
    QCOMPARE(calls.size(), std::size_t{3});
    QCOMPARE(FilterTexts(calls[0].request),
             (QStringList{"[Nokring file] (*.txt; *.rttf)", "[Ringtone file] (*.re; *.*)", "[Midi file] (*.mid)"}));
    QCOMPARE(FilterTexts(calls[1].request), (QStringList{"[Nokring file] (*.txt; *.rttf)", "[Midi file] (*.mid)",
                                                         "[Wave file] (*.wav)", "[Ringtone file] (*.re; *.*)"}));
    QCOMPARE(FilterTexts(calls[2].request), (QStringList{"[Nokring file] (*.txt)", "[Midi file] (*.mid)",
                                                         "[Wave file] (*.wav)", "[Ringtone chunk file]"}));
    // Only the descriptions are translated, never the patterns.
    QCOMPARE(calls[0].request.filters[0].patterns, (QStringList{"*.txt", "*.rttf"}));
    // Save all's chunk filter matches any file, with "*".
    QCOMPARE(calls[2].request.filters[3].patterns, QStringList{"*"});
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    const QString text = scripted_->messages()[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("[7 ringtone files could not be written:]\n\n")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("\n[and 1 more.]")), qPrintable(text));
  }

  // In Russian the count takes one of three forms.
  void saveAllCountsFailedFilesInTheLanguagesPluralForms_data() {
    QTest::addColumn<int>("blocked");
    QTest::addColumn<QString>("heading");
    QTest::newRow("1") << 1 << QString(u8"Не удалось записать 1 файл мелодии:");
    QTest::newRow("3") << 3 << QString(u8"Не удалось записать 3 файла мелодий:");
    QTest::newRow("5") << 5 << QString(u8"Не удалось записать 5 файлов мелодий:");
  }
  void saveAllCountsFailedFilesInTheLanguagesPluralForms() {
    QFETCH(int, blocked);
    QFETCH(QString, heading);
    // The scope guard puts English back even when a check returns early, so later tests run in
    // English.
    QVERIFY(ui::InstallTranslations(QStringLiteral("ru")));
    const auto english = qScopeGuard([] { ui::InstallTranslations(QStringLiteral("en")); });
    // Reopened so the dialog is built with the Russian texts.
    Open();
    const QStringList names = ImageNames();
    for (int i = 0; i < blocked; ++i) {
      QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("all_") + names[i] + QStringLiteral(".txt")));
    }
    scripted_->QueueFileName(Path("all.txt"));
    Click(kSaveAll);
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    const QString text = scripted_->messages()[0].text;
    // The counts 1, 3 and 5 take the three Russian forms of "file".
    QVERIFY2(text.startsWith(heading + QStringLiteral("\n\n")), qPrintable(text));
  }

  // A ringtone without notes makes no WAV file; Save as and Save all say so
  // instead of ending as if it had been written.
  void aRingtoneWithoutNotesSaysNoWavWasWritten() {
    Select(0);
    // An empty tones box updates to a ringtone with no notes.
    Box(kTones)->setPlainText(QString());
    Click(kUpdateTones);
    QCOMPARE(table_.ringtones[0].noteCount(), 0);
    // Earlier records are dropped, so only the two saves' messages are counted.
    scripted_->ClearRecords();
    const QString expected =
        QStringLiteral("No WAV file was written for \"%1\": the ringtone has no notes.").arg(ListNames().at(0));

    scripted_->QueueFileName(Path("silent.wav"));
    Click(kSaveAs);
    scripted_->QueueFileName(Path("every.wav"));
    Click(kSaveAll);
    QCOMPARE(scripted_->messages().size(), std::size_t{2});
    for (const auto& message : scripted_->messages()) {
      QCOMPARE(message.kind, ui::MessageKind::Warning);
      QCOMPARE(message.text, expected);
    }
    // Save as leaves no WAV file behind.
    QVERIFY(!QFileInfo::exists(Path("silent.wav")));
  }

  void okStaysOpenWhenTheRingtonesDoNotFit() {
    // OK's one commit step is the main window's write-back: a list that
    // does not fit is refused there, and the same dialog comes back with
    // every edit while the image stays as it was.
    dialog_.reset();
    shell::MainWindow window(*services_);
    const QString path = Path("demo.fls");
    guitest::WriteFile(path, guitest::DemoBytes("3310"));
    QVERIFY(window.OpenFile(path));
    const Bytes before(window.image().data().begin(), window.image().data().end());
    // The dialog edits the window's own table, which the test reaches the
    // same way: an MCU block larger than the image fits nowhere.
    auto& table = const_cast<RingtoneTable&>(*window.document().Find<RingtoneTable>());
    // Sixteen bytes more than the whole image, so a block this size can fit nowhere.
    const std::size_t huge = before.size() + 16;
    RingtonesDialog* opened = nullptr;
    bool cameBackModal = false;
    bool imageKept = false;
    std::size_t editKept = 0;
    // Once the refusal is shown, the dialog that comes back (modal again,
    // so the window behind it takes no clicks) is cancelled; if it never
    // comes back, the run simply ends.
    QTimer comeBack;
    // Runs on every turn of the event loop once started. It waits until the refusal has been
    // recorded, then notes whether the same dialog is modal again, whether the image is unchanged
    // and whether the edit survived, and cancels.
    connect(&comeBack, &QTimer::timeout, &window, [&] {
      if (scripted_->messages().empty()) return;
      comeBack.stop();
      auto* shown = qobject_cast<RingtonesDialog*>(QApplication::activeModalWidget());
      if (!shown) {  // back, but not modal: fail, without hanging
        if (auto* open = window.findChild<RingtonesDialog*>(); open && open->isVisible()) open->reject();
        return;
      }
      cameBackModal = shown == opened;
      imageKept = std::equal(before.begin(), before.end(), window.image().data().begin(), window.image().data().end());
      editKept = table.ringtones[6].data.size();
      Control<QPushButton>(*shown, ui::kIdCancel)->click();
    });
    // Runs once the dialog's modal loop is running: it grows row 6's data, starts the watcher and
    // presses OK.
    QTimer::singleShot(0, &window, [&] {
      opened = qobject_cast<RingtonesDialog*>(QApplication::activeModalWidget());
      if (!opened) return;
      table.ringtones[6].data.assign(huge, 0x40);
      comeBack.start(0);
      Control<QPushButton>(*opened, ui::kIdOk)->click();
    });
    // The click returns only once the dialog has closed, so the timers above do all the work
    // inside it.
    Control<QPushButton>(window, shell::kIdRingtones)->click();
    QVERIFY(opened);
    QVERIFY2(cameBackModal, "the dialog did not come back as the modal one");
    QVERIFY(imageKept);
    QCOMPARE(editKept, huge);
    QCOMPARE(scripted_->messages().size(), std::size_t{1});
    QCOMPARE(scripted_->messages()[0].kind, ui::MessageKind::Error);
    QVERIFY2(scripted_->messages()[0].text.startsWith(QStringLiteral("The changes could not be written into the image.")),
             qPrintable(scripted_->messages()[0].text));
    // Cancel then drops the edit: the table is read from the image again.
    QVERIFY(std::equal(before.begin(), before.end(), window.image().data().begin(), window.image().data().end()));
    // After Cancel the window's table no longer holds the oversized data.
    QVERIFY(window.document().Find<RingtoneTable>()->ringtones[6].data.size() != huge);
  }

  void okWritesBackAndCancelDoesNot_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
  }

  void okWritesBackAndCancelDoesNot() {
    // The name is edited in a dialog opened from the main window; only OK writes it into the
    // image.
    QFETCH(bool, ok);
    dialog_.reset();
    shell::MainWindow window(*services_);
    const QString path = Path("demo.fls");
    guitest::WriteFile(path, guitest::DemoBytes("3310"));
    QVERIFY(window.OpenFile(path));
    auto* button = Control<QPushButton>(window, shell::kIdRingtones);
    QVERIFY(button && button->isEnabled());
    const Bytes before(window.image().data().begin(), window.image().data().end());

    bool seen = false;
    // Runs inside the dialog's modal loop: it appends "X" to Ring's name and presses OK or Cancel.
    QTimer::singleShot(0, &window, [&] {
      auto* dialog = qobject_cast<RingtonesDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      auto* name = Control<QLineEdit>(*dialog, kName);
      name->setFocus();
      name->end(false);
      QTest::keyClicks(name, "X");
      Control<QPushButton>(*dialog, ok ? ui::kIdOk : ui::kIdCancel)->click();
    });
    button->click();
    QVERIFY(seen);

    // Parsing the window's image again shows whether the name reached the image itself, not only
    // the table.
    FlashImage reread = window.image();
    RingtoneTable rereadTable;
    QVERIFY(Reparse(reread, rereadTable));
    QCOMPARE(rereadTable.ringtones[0].name, std::string(ok ? "RingX" : "Ring"));
    QCOMPARE(window.document().Find<RingtoneTable>()->ringtones[0].name, std::string(ok ? "RingX" : "Ring"));
    const bool same = std::equal(before.begin(), before.end(), window.image().data().begin(),
                                 window.image().data().end());
    // The image bytes change on OK and stay identical on Cancel.
    QCOMPARE(same, !ok);
    QVERIFY(scripted_->messages().empty());
  }

  void buttonIsDisabledWithoutPpm() {
    shell::MainWindow window(*services_);
    const QString path = Path("noppm.fls");
    // The demo image without its PPM.
    guitest::WriteFile(path, guitest::WithoutPpm(guitest::DemoBytes("3310")));
    window.OpenFile(path);
    QVERIFY(!Control<QPushButton>(window, shell::kIdRingtones)->isEnabled());
    // The records left by opening this image are cleared before cleanup checks the scripted ui.
    scripted_->ClearRecords();
  }
};

// Creates the QApplication and runs every private slot as a test, with its data slot first and
// init and cleanup around it.
QTEST_MAIN(RingtonesDialogTest)
#include "RingtonesDialogTest.moc"
