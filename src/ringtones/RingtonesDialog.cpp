#include "ringtones/RingtonesDialog.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "ringtones/RingtoneFiles.h"
#include "ringtones/RingtoneTexts.h"
#include "ringtones/ToneCoding.h"
#include "ui/ControlIds.h"
#include "ui/EditGuard.h"
#include "ui/FileFilter.h"
#include "ui/ImageText.h"
#include "ui/KeyboardAccess.h"
#include "ui/PathText.h"
#include "ui/TypedText.h"
#include "ui/Widgets.h"

namespace kestrix {
namespace {

using namespace ringtone_ids;

// The dialog's texts outside its class share its translation context.
QString Translated(const char* text, const char* comment = nullptr, int count = -1) {
  return QCoreApplication::translate("kestrix::RingtonesDialog", text, comment, count);
}

const char* const kTonesError = QT_TRANSLATE_NOOP("kestrix::RingtonesDialog", "Error in ringtone data! Can't update!");
const char* const kHexError = QT_TRANSLATE_NOOP("kestrix::RingtonesDialog", "Error in Hex data! Can't update!");

// The longest list of reader warnings one message shows.
constexpr std::size_t kShownWarnings = 12;

// At most this many failed files are named in one message of "Save all".
constexpr int kListedFailures = 6;

// "1 ringtone file ...", "3 ringtone files ...": the English text has its
// plural without a translation loaded (tr's %n alone leaves "file(s)").
QString RingtoneFilesNotWritten(int count) {
  return count == 1 ? Translated(QT_TRANSLATE_NOOP("kestrix::RingtonesDialog", "1 ringtone file could not be written:"))
                    : Translated(QT_TRANSLATE_N_NOOP("kestrix::RingtonesDialog", "%n ringtone files could not be written:"),
                                 nullptr, count);
}

// The type's name in the editor's language: the model names the type, and
// a name the dialog knows is shown translated ("0012ABCD" is not a word).
QString TypeText(std::uint32_t type) {
  static const char* const kNames[] = {
      QT_TRANSLATE_NOOP("kestrix::RingtonesDialog", "Ringtone"),
      QT_TRANSLATE_NOOP("kestrix::RingtonesDialog", "Call tone"),
      QT_TRANSLATE_NOOP("kestrix::RingtonesDialog", "SMS(increasing vol.)"),
      QT_TRANSLATE_NOOP("kestrix::RingtonesDialog", "SMS"),
      QT_TRANSLATE_NOOP("kestrix::RingtonesDialog", "Alarm clock1"),
      QT_TRANSLATE_NOOP("kestrix::RingtonesDialog", "You win!"),
      QT_TRANSLATE_NOOP("kestrix::RingtonesDialog", "Game sound"),
  };
  const std::string name = RingtoneTypeName(type);
  for (const char* known : kNames) {
    if (name == known) return Translated(known);
  }
  return QString::fromStdString(name);
}

// RingtoneLengthText in the editor's language: "1:15, 40 tones" in English,
// whose count stays "1 tones" for one, as it always read.
QString LengthText(const Ringtone& ringtone) {
  return Translated(QT_TRANSLATE_N_NOOP("kestrix::RingtonesDialog", "%1:%2, %n tones"), nullptr, ringtone.noteCount())
      .arg(ringtone.seconds / 60)
      .arg(ringtone.seconds % 60);
}

// Why nothing was written for a ringtone: only a WAV of a ringtone without
// notes has nothing to hold.
QString NothingWritten(const Ringtone& ringtone) {
  return Translated(QT_TRANSLATE_NOOP("kestrix::RingtonesDialog",
                                      "No WAV file was written for \"%1\": the ringtone has no notes."))
      .arg(ui::FromImageText(ringtone.name));
}

// A failure of one of several files, naming the file once: write failures
// name it already.
QString FileFailure(const std::string& path, const Error& error) {
  if (error.code == ErrorCode::FileWrite) return ui::MessageSentence(error.message);
  return QStringLiteral("%1: %2").arg(ui::PathText(path), ui::MessageSentence(error.message));
}

// Ringtone names and texts are raw 8-bit characters; the editor shows them
// as Windows-1250, like every other text of the image. In the texts a
// parser reads, a character without a Windows-1250 form becomes "?", so the
// parser refuses that place instead of silently reading the text without it.
std::string ImageBytes(const QString& text) { return ui::ConvertTypedText(text, {}, '?').bytes; }

// The texts use CR LF line ends; the text boxes want plain line feeds.
QString BoxText(const std::string& text) {
  QString shown = ui::FromImageText(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

QString ShortNameText(const std::array<std::uint8_t, 4>& shortName) {
  const auto end = std::find(shortName.begin(), shortName.end(), std::uint8_t{0});
  return ui::FromImageText(std::string(shortName.begin(), end));
}

// Macro errors of the MIDI export are told to the user and the file is
// still written with what was played.
class MessageSink final : public MacroErrorSink {
 public:
  MessageSink(const ui::Ui& ui, QWidget* parent) : ui_(ui), parent_(parent) {}
  void ReportMacroError(const std::string& message) override {
    ui_.messages.Show(parent_, ui::MessageKind::Warning, ui::FromImageText(message));
  }

 private:
  const ui::Ui& ui_;
  QWidget* parent_;
};

}  // namespace

RingtonesDialog::RingtonesDialog(FlashImage& image, RingtoneTable& table, const ui::Ui& ui, QWidget* parent)
    : QDialog(parent), image_(image), table_(table), ui_(ui), player_(ui.sound), state_(table) {
  setWindowTitle(tr("Ringtones"));
  setObjectName(QStringLiteral("155"));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  list_ = new QListWidget(this);
  list_->setObjectName(ui::IdName(kList));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* listLabel = new QLabel(tr("Ringtones"), this);
  listLabel->setBuddy(list_);

  name_ = ui::MakeField(this, kName, false);
  name_->setMaxLength(static_cast<int>(kMaxRingtoneNameLength));
  id_ = ui::MakeField(this, kId, true);
  shortName_ = ui::MakeField(this, kShortName, true);
  type_ = ui::MakeField(this, kType, true);
  length_ = ui::MakeField(this, kLength, true);
  place_ = ui::MakeField(this, kPlace, true);

  auto* info = new QGroupBox(tr("Ringtone's info"), this);
  auto* infoGrid = new QGridLayout(info);
  const auto addField = [&](const QString& caption, QLineEdit* field, int row, int column, int span) {
    auto* label = new QLabel(caption, info);
    label->setBuddy(field);
    infoGrid->addWidget(label, row, column);
    infoGrid->addWidget(field, row, column + 1, 1, span);
  };
  addField(tr("Ringtone's name:"), name_, 0, 0, 3);
  //: %1 lists the typed characters a name in the phone cannot hold.
  nameNote_ = new ui::LeftOutNote(name_, tr("%1 cannot be stored in a ringtone's name and will be left out."), info);
  nameNote_->setObjectName(QStringLiteral("nameNote"));
  infoGrid->addWidget(nameNote_, 4, 0, 1, 4);
  //: The ringtone's number in the phone.
  addField(tr("ID:"), id_, 1, 0, 1);
  //: The ringtone's name of at most four characters.
  addField(tr("Short name:"), shortName_, 1, 2, 1);
  //: The kind of ringtone (which list of the phone it belongs to).
  addField(tr("Type:"), type_, 2, 0, 1);
  //: How long the ringtone plays.
  addField(tr("Length:"), length_, 2, 2, 1);
  //: Which area of the flash image holds the ringtone (PPM or MCU).
  addField(tr("Place:"), place_, 3, 0, 1);
  infoGrid->setColumnStretch(1, 1);
  infoGrid->setColumnStretch(3, 1);

  const auto textGroup = [&](const QString& title, int editId, int updateId, const QString& what,
                             const QString& applies, int lines, void (RingtonesDialog::*apply)()) {
    auto* group = new QGroupBox(title, this);
    auto* edit = new QPlainTextEdit(group);
    edit->setObjectName(ui::IdName(editId));
    edit->setFont(fixed);
    // The texts carry their own line ends; a tab stop every eight columns
    // lines the Tones pairs up.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setTabStopDistance(QFontMetricsF(fixed).horizontalAdvance(QLatin1Char(' ')) * 8);
    edit->setAccessibleName(what);
    edit->setMinimumHeight(QFontMetrics(fixed).lineSpacing() * lines + 12);
    //: Reads the text box beside it into the ringtone.
    auto* update = ui::MakeButton(group, updateId, tr("Update"));
    update->setAccessibleDescription(applies);
    connect(update, &QPushButton::clicked, this, apply);
    auto* row = new QHBoxLayout(group);
    row->addWidget(edit, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(update);
    side->addStretch(1);
    row->addLayout(side);
    return std::pair{group, edit};
  };
  //: The ringtone's notes as text, one note and its length per pair.
  auto [tonesGroup, tones] = textGroup(tr("Tones:"), kTones, kUpdateTones, tr("Tones text"),
                                       tr("Applies the Tones text to the ringtone"), 4, &RingtonesDialog::UpdateTones);
  auto [nokringGroup, nokring] =
      textGroup(tr("Tones in Nokring format:"), kNokring, kUpdateNokring, tr("Nokring text"),
                tr("Applies the Nokring text to the ringtone"), 3, &RingtonesDialog::UpdateNokring);
  //: The ringtone's bytes, as hexadecimal numbers.
  auto [hexGroup, hex] = textGroup(tr("Hex data:"), kHex, kUpdateHex, tr("hex data"),
                                   tr("Applies the hex data to the ringtone"), 4, &RingtonesDialog::UpdateHex);
  tones_ = tones;
  nokring_ = nokring;
  hex_ = hex;

  //: Moves the selected ringtone one place up the list.
  auto* up = ui::MakeButton(this, kUp, tr("up"));
  up->setAccessibleDescription(tr("Moves the ringtone before its neighbour of the same type"));
  //: Moves the selected ringtone one place down the list.
  auto* down = ui::MakeButton(this, kDown, tr("down"));
  down->setAccessibleDescription(tr("Moves the ringtone after its neighbour of the same type"));
  auto* add = ui::MakeButton(this, kAdd, tr("Add"));
  delete_ = ui::MakeButton(this, kDelete, tr("Delete"));
  auto* play = ui::MakeButton(this, kPlay, tr("Play"));
  auto* stop = ui::MakeButton(this, kStop, tr("Stop"));
  // Play stays pressed in while the tone sounds; the note says why nothing
  // does when that is not the user's doing.
  play->setCheckable(true);
  play_ = play;
  stop_ = stop;
  playState_ = new QLabel(this);
  playState_->setObjectName(QStringLiteral("playState"));
  // Room for the longest note whether one shows or not: the buttons after
  // it stay where they are when it appears.
  int noteRoom = 0;
  for (const QString& note : {tr("Playing"), tr("Nothing to play"), tr("No sound output available")}) {
    noteRoom = std::max(noteRoom, playState_->fontMetrics().horizontalAdvance(note));
  }
  playState_->setMinimumWidth(noteRoom);
  playWatch_ = new QTimer(this);
  playWatch_->setInterval(100);
  connect(playWatch_, &QTimer::timeout, this, [this] { ShowPlayState(); });
  //: Loads a ringtone file into the selected ringtone.
  auto* load = ui::MakeButton(this, kLoad, tr("Load"));
  auto* saveAs = ui::MakeButton(this, kSaveAs, tr("Save as..."));
  auto* saveAll = ui::MakeButton(this, kSaveAll, tr("Save all"));
  auto* ok = ui::MakeButton(this, ui::kIdOk, tr("OK"));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  auto* cancel = ui::MakeButton(this, ui::kIdCancel, tr("Cancel"));

  auto* left = new QVBoxLayout;
  left->addWidget(listLabel);
  left->addWidget(list_, 1);
  auto* order = new QGridLayout;
  order->addWidget(up, 0, 0);
  order->addWidget(down, 0, 1);
  order->addWidget(add, 1, 0);
  order->addWidget(delete_, 1, 1);
  left->addLayout(order);

  auto* right = new QVBoxLayout;
  right->addWidget(info);
  right->addWidget(tonesGroup, 3);
  right->addWidget(nokringGroup, 2);
  right->addWidget(hexGroup, 3);

  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(right, 3);

  auto* bottom = new QHBoxLayout;
  for (QPushButton* button : {play, stop}) bottom->addWidget(button);
  bottom->addWidget(playState_);
  bottom->addSpacing(16);
  for (QPushButton* button : {load, saveAs, saveAll}) bottom->addWidget(button);
  bottom->addStretch(1);
  bottom->addWidget(ok);
  bottom->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  resize(800, 580);

  connect(list_, &QListWidget::currentRowChanged, this, &RingtonesDialog::ShowRingtone);
  connect(list_, &QListWidget::itemDoubleClicked, this, &RingtonesDialog::Play);
  connect(name_, &QLineEdit::textEdited, this, &RingtonesDialog::Rename);
  connect(up, &QPushButton::clicked, this, &RingtonesDialog::MoveUp);
  connect(down, &QPushButton::clicked, this, &RingtonesDialog::MoveDown);
  connect(add, &QPushButton::clicked, this, &RingtonesDialog::Add);
  connect(delete_, &QPushButton::clicked, this, &RingtonesDialog::Delete);
  connect(play, &QPushButton::clicked, this, &RingtonesDialog::Play);
  connect(stop, &QPushButton::clicked, this, &RingtonesDialog::Stop);
  connect(load, &QPushButton::clicked, this, &RingtonesDialog::Load);
  connect(saveAs, &QPushButton::clicked, this, &RingtonesDialog::SaveAs);
  connect(saveAll, &QPushButton::clicked, this, &RingtonesDialog::SaveAll);
  connect(ok, &QPushButton::clicked, this, &RingtonesDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &RingtonesDialog::reject);

  RefreshList();
  ShowPlayState();
  ui::AddKeyboardAccess(this);
  ui::GuardEdits(this, ui_, table);
}

RingtonesDialog::~RingtonesDialog() = default;

Ringtone* RingtonesDialog::CurrentRingtone() { return state_.Current(); }

bool RingtonesDialog::IsPpm(int index) const { return state_.IsPpm(index); }

void RingtonesDialog::ShowRingtone() {
  player_.StopTone();
  nameNote_->ShowLeftOut({});
  if (list_->currentRow() >= 0) state_.Select(list_->currentRow());
  ShowFields();
  ShowTexts();
}

void RingtonesDialog::ShowFields() {
  const Ringtone* ringtone = CurrentRingtone();
  const bool ppm = ringtone != nullptr && IsPpm(state_.current());
  // Only a differing text is set, so the cursor stays where the user types.
  const QString name = ringtone ? ui::FromImageText(ringtone->name) : QString();
  if (name_->text() != name) name_->setText(name);
  name_->setReadOnly(!ppm);
  id_->setText(ringtone ? QString::fromStdString(FormatRingtoneId(ringtone->id)) : QString());
  shortName_->setText(ringtone ? ShortNameText(ringtone->shortName) : QString());
  type_->setText(ringtone ? TypeText(ringtone->type) : QString());
  length_->setText(ringtone ? LengthText(*ringtone) : QString());
  place_->setText(ringtone ? (ppm ? QStringLiteral("PPM") : QStringLiteral("MCU")) : QString());
  delete_->setEnabled(ppm);
}

void RingtonesDialog::ShowTexts() {
  const Ringtone* ringtone = CurrentRingtone();
  tones_->setPlainText(ringtone ? BoxText(TonesDisplayText(*ringtone)) : QString());
  nokring_->setPlainText(ringtone ? BoxText(NokringDisplayText(NokringText(*ringtone))) : QString());
  hex_->setPlainText(ringtone ? BoxText(HexText(*ringtone)) : QString());
}

void RingtonesDialog::RefreshList() {
  {
    const QSignalBlocker blocker(list_);
    list_->clear();
    for (const Ringtone& ringtone : table_.ringtones) list_->addItem(ui::FromImageText(ringtone.name));
    list_->setCurrentRow(state_.current());
  }
  ShowRingtone();
}

void RingtonesDialog::Rename(const QString& text) {
  const ui::TypedText typed = ui::ConvertTypedText(text);
  if (!state_.Rename(typed.bytes)) return;
  RefreshList();
  nameNote_->ShowLeftOut(typed.leftOut);
}

void RingtonesDialog::ShowError(const QString& text) { ui_.messages.Show(this, ui::MessageKind::Error, text); }

void RingtonesDialog::UpdateTones() {
  player_.StopTone();
  Ringtone* ringtone = CurrentRingtone();
  if (!ringtone) return;
  if (!ParseTonesText(*ringtone, ImageBytes(tones_->toPlainText()))) {
    ShowError(tr(kTonesError));
    return;
  }
  EncodeTone(*ringtone, !IsPpm(state_.current()));
  QuantizeNotes(*ringtone);
  RefreshList();
}

void RingtonesDialog::UpdateNokring() {
  player_.StopTone();
  Ringtone* ringtone = CurrentRingtone();
  if (!ringtone) return;
  RingtoneWarnings warnings;
  const ui::TypedText typed = ui::ConvertTypedText(nokring_->toPlainText(), {}, '?');
  if (const Status parsed = ParseNokringText(*ringtone, typed.bytes, IsPpm(state_.current()), warnings); !parsed) {
    // Refused only for a name the tone section cannot store or too many notes.
    ShowError(tr(kTonesError) + QStringLiteral("\n\n") + ui::MessageSentence(parsed.message()));
    return;
  }
  // The name takes the stand-in "?" as it stands, so the user is told
  // which typed characters it replaced.
  if (!typed.leftOut.isEmpty()) {
    warnings.insert(
        warnings.begin(),
        tr("%1 has no Windows-1250 form and was read as \"?\"").arg(ui::QuotedCharacters(typed.leftOut)).toStdString());
  }
  EncodeTone(*ringtone, !IsPpm(state_.current()));
  RefreshList();
  ShowWarnings(warnings);
}

void RingtonesDialog::ShowWarnings(const RingtoneWarnings& warnings) {
  if (warnings.empty()) return;
  QString text = tr("The ringtone was read with these changes:") + QStringLiteral("\n");
  for (std::size_t i = 0; i < warnings.size() && i < kShownWarnings; ++i) {
    text += QStringLiteral("\n") + ui::MessageSentence(warnings[i]);
  }
  if (warnings.size() > kShownWarnings) {
    text += QStringLiteral("\n") + tr("... and %n more.", nullptr, static_cast<int>(warnings.size() - kShownWarnings));
  }
  ui_.messages.Show(this, ui::MessageKind::Warning, text);
}

std::optional<MidiVoiceChoice> RingtonesDialog::ChooseMidiVoiceOf(const std::string& file) {
  const auto bytes = ReadRingtoneFile(file, RingtoneFileKind::Midi);
  if (!bytes) return MidiVoiceChoice{};
  const auto content = ReadMidi(bytes.value());
  if (!content) return MidiVoiceChoice{};
  const std::vector<std::size_t> candidates = MidiVoiceCandidates(content.value());
  // Drums are offered only when there is nothing else, and then always
  // asked for: the reader leaves them out unless the channel is chosen.
  const bool drumsOnly = !candidates.empty() && content.value().voices[candidates.front()].channel == kDrumChannel;
  if (candidates.size() < 2 && !drumsOnly) return MidiVoiceChoice{};
  // The default pick (most notes) goes first, the rest in file order.
  std::vector<std::size_t> order = candidates;
  MidiVoiceChoice preferred;
  if (drumsOnly) preferred.channel = kDrumChannel;
  if (const auto best = ChooseMidiVoice(content.value(), preferred); best) {
    const auto at = std::find(order.begin(), order.end(), best.value());
    if (at != order.end()) std::rotate(order.begin(), at, at + 1);
  }
  QStringList items;
  for (std::size_t index : order) {
    const MidiVoice& voice = content.value().voices[index];
    // The count is kept apart for one note, so the English text needs no
    // catalogue for its plural.
    const int notes = static_cast<int>(std::min<std::size_t>(voice.noteOns, INT_MAX));
    QString text = notes == 1 ? tr("Track %1, channel %2: 1 note") : tr("Track %1, channel %2: %n notes", nullptr, notes);
    if (voice.channel == kDrumChannel) {
      text = notes == 1 ? tr("Track %1, channel %2 (drums): 1 note")
                        : tr("Track %1, channel %2 (drums): %n notes", nullptr, notes);
    }
    items << text.arg(voice.track).arg(voice.channel);
  }
  const QString question =
      drumsOnly ? tr("The MIDI file holds only drums (channel %1). Which drum track should the ringtone play?").arg(kDrumChannel)
                : tr("The MIDI file holds more than one melody. Which one should the ringtone play?");
  const std::optional<int> chosen = ui_.messages.Choose(this, question, items);
  if (!chosen || *chosen < 0 || *chosen >= items.size()) return std::nullopt;
  const MidiVoice& voice = content.value().voices[order[static_cast<std::size_t>(*chosen)]];
  return MidiVoiceChoice{voice.track, voice.channel};
}

void RingtonesDialog::UpdateHex() {
  player_.StopTone();
  Ringtone* ringtone = CurrentRingtone();
  if (!ringtone) return;
  const Ringtone before = *ringtone;
  if (const Status parsed = ParseHexText(*ringtone, ImageBytes(hex_->toPlainText()), !IsPpm(state_.current())); !parsed) {
    // The text names the place, as the box holds hundreds of entries.
    ShowError(tr(kHexError) + QStringLiteral("\n\n") + ui::MessageSentence(parsed.message()));
    return;
  }
  if (DecodeTone(*ringtone) != 0) {
    *ringtone = before;
    ShowError(tr(kHexError) + QStringLiteral("\n\n") +
              tr("The bytes hold more than %1 notes.").arg(kMaxToneNotes));
    return;
  }
  QuantizeNotes(*ringtone);
  // The length changes with the notes; a stale "Length:" would mislead.
  ShowFields();
  ShowTexts();
}

void RingtonesDialog::MoveUp() {
  if (state_.MoveUp()) RefreshList();
}

void RingtonesDialog::MoveDown() {
  if (state_.MoveDown()) RefreshList();
}

void RingtonesDialog::Add() {
  state_.Add();
  RefreshList();
}

void RingtonesDialog::Delete() {
  if (state_.Delete()) RefreshList();
}

void RingtonesDialog::Play() {
  player_.StopTone();
  const Ringtone* ringtone = CurrentRingtone();
  if (!ringtone) {
    ShowPlayState();
    return;
  }
  const std::vector<std::uint8_t> wav = SynthesizeWav(*ringtone, wavetable_);
  if (!ReadWavImage(wav)) {
    ShowPlayState(tr("Nothing to play"));
  } else if (!player_.LoadTone(wav) || !player_.PlayTone(0, false)) {
    ShowPlayState(tr("No sound output available"));
  } else {
    ShowPlayState();
  }
}

void RingtonesDialog::Stop() {
  player_.StopTone();
  ShowPlayState();
}

void RingtonesDialog::ShowPlayState(const QString& note) {
  const bool playing = player_.playing();
  play_->setChecked(playing);
  stop_->setEnabled(playing);
  playState_->setText(playing ? tr("Playing") : note);
  if (playing) {
    playWatch_->start();
  } else {
    playWatch_->stop();
  }
}

void RingtonesDialog::Load() {
  const Ringtone* ringtone = CurrentRingtone();
  if (!ringtone) return;
  const ui::FileDialogRequest request{
      {}, {}, ui::FromImageText(RingtoneDefaultName(image_, table_, static_cast<std::size_t>(state_.current()))),
      ui::TypeFilters(RingtoneFileTypes(RingtoneFileDialog::Load))};
  const std::optional<QString> path = ui_.files.GetOpenFileName(this, request);
  if (!path) return;
  const std::string file = ui::PathBytes(*path);
  const RingtoneFileKind kind = LoadKindOfFile(file);  // a MIDI file by its header, whatever its name
  player_.StopTone();
  MidiVoiceChoice choice;
  if (kind == RingtoneFileKind::Midi) {
    const std::optional<MidiVoiceChoice> chosen = ChooseMidiVoiceOf(file);
    if (!chosen) return;
    choice = *chosen;
  }
  RingtoneWarnings warnings;
  if (const Status loaded = state_.Load(file, kind, warnings, choice); !loaded) {
    ShowError(tr("The ringtone file could not be loaded; the ringtone stays as it was.\n\n%1")
                  .arg(ui::MessageSentence(loaded.message())));
    return;
  }
  RefreshList();
  ShowWarnings(warnings);
}

void RingtonesDialog::SaveAs() {
  const Ringtone* ringtone = CurrentRingtone();
  if (!ringtone) return;
  const auto index = static_cast<std::size_t>(state_.current());
  const ui::FileDialogRequest request{{}, {}, ui::FromImageText(RingtoneDefaultName(image_, table_, index)),
                                      ui::TypeFilters(RingtoneFileTypes(RingtoneFileDialog::SaveAs))};
  const std::optional<QString> path = ui_.files.GetSaveFileName(this, request);
  if (!path) return;
  const std::string file = ui::PathBytes(*path);
  const RingtoneFileKind kind = SaveKindForExtension(FileExtension(file));
  MessageSink errors(ui_, this);
  const Result<bool> written = WriteRingtoneFile(image_, table_, file, index, kind, errors);
  if (!written) {
    ShowError(tr("The ringtone file could not be written.\n\n%1").arg(ui::MessageSentence(written.message())));
    return;
  }
  if (!written.value()) ui_.messages.Show(this, ui::MessageKind::Warning, NothingWritten(table_.ringtones[index]));
  // A chunk of a PPM ringtone rebuilt the tone section, which may have given
  // a repeated ID a new number.
  id_->setText(QString::fromStdString(FormatRingtoneId(table_.ringtones[index].id)));
  if (kind == RingtoneFileKind::Midi) tones_->setPlainText(ui::FromImageText(MidiMacroString(table_.ringtones[index])));
}

void RingtonesDialog::SaveAll() {
  if (table_.ringtones.empty()) return;
  const ui::FileDialogRequest request{{}, {}, ui::FromImageText(SaveAllDefaultName(image_)),
                                      ui::TypeFilters(RingtoneFileTypes(RingtoneFileDialog::SaveAll))};
  const std::optional<QString> path = ui_.files.GetSaveFileName(this, request);
  if (!path) return;
  const std::string chosen = ui::PathBytes(*path);
  const std::vector<std::string> paths = SaveAllPaths(table_, chosen);
  const RingtoneFileKind kind = SaveAllKind(chosen);
  MessageSink errors(ui_, this);
  QStringList failures;
  QStringList nothingWritten;
  int failed = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const Result<bool> written = WriteRingtoneFile(image_, table_, paths[i], i, kind, errors);
    if (written) {
      if (!written.value()) nothingWritten << NothingWritten(table_.ringtones[i]);
      continue;
    }
    if (++failed <= kListedFailures) failures << FileFailure(paths[i], written.error());
  }
  //: Ends the list of files that could not be written.
  if (failed > kListedFailures) failures << tr("and %n more.", nullptr, failed - kListedFailures);
  if (failed > 0) {
    QString text = RingtoneFilesNotWritten(failed) + QStringLiteral("\n\n") + failures.join(QLatin1Char('\n'));
    if (!nothingWritten.isEmpty()) text += QStringLiteral("\n\n") + nothingWritten.join(QLatin1Char('\n'));
    ShowError(text);
  } else if (!nothingWritten.isEmpty()) {
    ui_.messages.Show(this, ui::MessageKind::Warning, nothingWritten.join(QLatin1Char('\n')));
  }
  if (const Ringtone* ringtone = CurrentRingtone()) {
    id_->setText(QString::fromStdString(FormatRingtoneId(ringtone->id)));
  }
}

void RingtonesDialog::accept() {
  // OK's one commit step is the main window's write-back: a refusal brings
  // this dialog back with every edit and the reason.
  player_.StopTone();
  QDialog::accept();
}

void RingtonesDialog::done(int result) {
  player_.StopTone();
  QDialog::done(result);
}

}  // namespace kestrix
