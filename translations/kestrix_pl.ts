<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>QObject</name>
    <message>
        <source>1 ringtone file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ringtone files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No WAV file was written for &quot;%1&quot;: the ringtone has no notes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::BitmapGrid</name>
    <message>
        <source>Bitmap&apos;s view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+wheel or + and - zoom, 0 fits the picture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::BitmapPreview</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::BitmapsDialog</name>
    <message>
        <source>X Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column under the mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row under the mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bitmap was not saved.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load from BMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 bitmaps could not be saved:

%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bitmaps were not saved.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file named %1_bitmapNNN.bmp was found in %2; nothing was loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file could not be read and was skipped:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files could not be read and were skipped:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::LanguagesDialog</name>
    <message>
        <source>Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate the language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language&apos;s ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for this language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save langpack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load langpack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export for translation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import translation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview in the font set:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text as the phone draws it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image has no fonts to preview the text with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not in this font (drawn as boxes): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 line runs past the %1 × %2 display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lines run past the %2 × %3 display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This language&apos;s block takes %1 bytes; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the texts do not fit: %1 bytes more than the image has free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes are free behind the PPM.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

%2</source>
        <translation type="unfinished">%1

%2</translation>
    </message>
    <message>
        <source>Text %1 in the list of the language &quot;%2&quot; is %3 characters long in the phone&apos;s form; a text holds at most 255.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language was not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language was not loaded; the texts stay as they were.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language pack was not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language pack was not loaded; the texts stay as they were.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The languages were not all saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The texts were not exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation was not imported; the texts stay as they were.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation imported: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The texts need %1 bytes more than the image has free behind the PPM.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The texts do not fit into the image; shorten them before OK.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::OperatorsDialog</name>
    <message>
        <source>Operators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Countries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operators in the country:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operators in the country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the operator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator&apos;s code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in an operator&apos;s name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country&apos;s data:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country&apos;s code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in a country&apos;s name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2

The code stays %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country&apos;s code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator&apos;s code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operators were not saved.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operators were not loaded; they stay as they were.

%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::PhoneScreen</name>
    <message>
        <source>Phone&apos;s screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::RingtonesDialog</name>
    <message>
        <source>Ringtones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone&apos;s info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ringtone&apos;s name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in a ringtone&apos;s name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applies the %1 to the ringtone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tones:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tones text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tones in Nokring format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nokring text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex data:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hex data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moves the ringtone before its neighbour of the same type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moves the ringtone after its neighbour of the same type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sound output available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no Windows-1250 form and was read as &quot;?&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ringtone was read with these changes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Track %1, channel %2: %3 note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track %1, channel %2: %3 notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track %1, channel %2 (drums): %3 note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track %1, channel %2 (drums): %3 notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The MIDI file holds only drums (channel %1). Which drum track should the ringtone play?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The MIDI file holds more than one melody. Which one should the ringtone play?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The bytes hold more than %1 notes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ringtone file could not be loaded; the ringtone stays as it was.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ringtone file could not be written.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be written:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ringtones do not fit into the image.

%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::SaveAllDialog</name>
    <message>
        <source>Folder and start of the file names</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::ScreenViewDialog</name>
    <message>
        <source>Animate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::FontsDialog</name>
    <message>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Fonts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen font is too tall for this font set: its characters are %1 pixels high, and at most %2 fit. Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Font</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kestrix::shell::AboutBox</name>
    <message>
        <source>About Kestrix</source>
        <translation>O programie Kestrix</translation>
    </message>
    <message>
        <source>Kestrix icon</source>
        <translation>Ikona Kestrix</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Wersja %1</translation>
    </message>
    <message>
        <source>Edits the flash images of classic Nokia phones: fonts, texts, ringtones, operator names and menu pictures.</source>
        <translation>Edytuje obrazy pamięci flash klasycznych telefonów Nokia: czcionki, teksty, dzwonki, nazwy operatorów i obrazki menu.</translation>
    </message>
</context>
<context>
    <name>kestrix::shell::MainWindow</name>
    <message>
        <source>Flash file:</source>
        <translation>Plik flash:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save the edited image (Ctrl+S)</source>
        <translation>Zapisz edytowany obraz pamięci flash (Ctrl+S)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Open a flash file (Ctrl+O)</source>
        <translation>Otwórz plik flash (Ctrl+O)</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Wersja:</translation>
    </message>
    <message>
        <source>Phone type:</source>
        <translation>Typ telefonu:</translation>
    </message>
    <message>
        <source>SW-Type</source>
        <translation>Typ opr.</translation>
    </message>
    <message>
        <source>Release:</source>
        <translation>Wydanie:</translation>
    </message>
    <message>
        <source>Lang.:</source>
        <translation>Jęz.:</translation>
    </message>
    <message>
        <source>MCU info</source>
        <extracomment>A screen reader&apos;s name of a field of the MCU group; %1 is the field&apos;s label, as &quot;Version&quot;</extracomment>
        <translation>Informacje o MCU</translation>
    </message>
    <message>
        <source>MCU&apos;s address in the file:</source>
        <translation>Adres MCU w pliku:</translation>
    </message>
    <message>
        <source>PPM info</source>
        <extracomment>A screen reader&apos;s name of a field of the PPM group; %1 is the field&apos;s label, as &quot;Version&quot;</extracomment>
        <translation>Informacje o PPM</translation>
    </message>
    <message>
        <source>PPM&apos;s address in the file:</source>
        <translation>Adres PPM w pliku:</translation>
    </message>
    <message>
        <source>The flash file could not be opened.

%1</source>
        <translation>Nie udało się otworzyć pliku flash.

%1</translation>
    </message>
    <message>
        <source>%1 does not look like a flash image of a supported phone: no MCU version text and no PPM area were found.</source>
        <translation>%1 nie wygląda na obraz pamięci flash obsługiwanego telefonu: nie znaleziono ani tekstu wersji MCU, ani obszaru PPM.</translation>
    </message>
    <message>
        <source>No editor of this kind is built into this program.</source>
        <translation>Ten program nie zawiera edytora tego rodzaju.</translation>
    </message>
    <message>
        <source>No PPM area was found in this file.</source>
        <translation>W tym pliku nie znaleziono obszaru PPM.</translation>
    </message>
    <message>
        <source>No MCU version text was found in this file.</source>
        <translation>W tym pliku nie znaleziono tekstu wersji MCU.</translation>
    </message>
    <message>
        <source>%1

The PPM fields stay empty and no PPM editor is offered for this file.</source>
        <translation>%1

Pola PPM pozostają puste i dla tego pliku nie jest dostępny żaden edytor PPM.</translation>
    </message>
    <message>
        <source>Its table could not be read from this file.</source>
        <translation>Nie udało się odczytać jego tabeli z tego pliku.</translation>
    </message>
    <message>
        <source>The changes could not be written into the image.

%1

Change them and press OK again, or press Cancel to drop them.</source>
        <translation>Nie udało się zapisać zmian w obrazie pamięci flash.

%1

Popraw je i ponownie naciśnij OK albo naciśnij Anuluj, aby je odrzucić.</translation>
    </message>
    <message>
        <source>The saved file would not pass a check of its check values.

%1

Save it anyway?</source>
        <translation>Zapisany plik nie przeszedłby sprawdzenia sum kontrolnych.

%1

Zapisać mimo to?</translation>
    </message>
    <message>
        <source>The flash file could not be saved.

%1</source>
        <translation>Nie udało się zapisać pliku flash.

%1</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Zapisano w %1</translation>
    </message>
    <message>
        <source>%1 has been changed.

Do you want to save the changes?</source>
        <translation>Plik %1 został zmieniony.

Czy zapisać zmiany?</translation>
    </message>
    <message>
        <source>Only the MCU area was found: this file has no PPM area, so Fonts, Languages, Ringtones and Operators are not available.</source>
        <translation>Znaleziono tylko obszar MCU: ten plik nie ma obszaru PPM, więc Czcionki, Języki, Dzwonki i Operatorzy są niedostępne.</translation>
    </message>
    <message>
        <source>The PPM area is damaged, so Fonts, Languages, Ringtones and Operators are not available.</source>
        <translation>Obszar PPM jest uszkodzony, więc Czcionki, Języki, Dzwonki i Operatorzy są niedostępne.</translation>
    </message>
    <message>
        <source>Only the PPM area was found: this file has no MCU version text, so Bitmaps and View screen are not available.</source>
        <translation>Znaleziono tylko obszar PPM: ten plik nie ma tekstu wersji MCU, więc Bitmapy i Podgląd ekranu są niedostępne.</translation>
    </message>
    <message>
        <source>A greyed button&apos;s tip tells why it is not available.</source>
        <translation>Podpowiedź wyszarzonego przycisku wyjaśnia, dlaczego jest niedostępny.</translation>
    </message>
    <message>
        <source>Open a flash file first.</source>
        <translation>Najpierw otwórz plik flash.</translation>
    </message>
    <message>
        <source>Not available. %1</source>
        <translation>Niedostępne. %1</translation>
    </message>
    <message>
        <source>%1 (start)</source>
        <extracomment>A screen reader&apos;s name of the field holding the first address of an area; %1 is &quot;MCU&apos;s address in the file&quot;</extracomment>
        <translation>%1 (początek)</translation>
    </message>
    <message>
        <source>%1 (end)</source>
        <extracomment>A screen reader&apos;s name of the field holding the last address of an area</extracomment>
        <translation>%1 (koniec)</translation>
    </message>
    <message>
        <source>MCU %1</source>
        <translation>MCU %1</translation>
    </message>
    <message>
        <source>PPM %1</source>
        <translation>PPM %1</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>O p&amp;rogramie</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>%1

%2</source>
        <translation>%1

%2</translation>
    </message>
    <message numerus="yes">
        <source>Free space behind the PPM: %n bytes</source>
        <extracomment>%n is a number of bytes (the English text keeps &quot;bytes&quot; for every number)</extracomment>
        <translation>
            <numerusform>Wolne miejsce za PPM: %n bajt</numerusform>
            <numerusform>Wolne miejsce za PPM: %n bajty</numerusform>
            <numerusform>Wolne miejsce za PPM: %n bajtów</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Fonts</source>
        <translation>&amp;Czcionki</translation>
    </message>
    <message>
        <source>&amp;Ringtones</source>
        <translation>&amp;Dzwonki</translation>
    </message>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Języki</translation>
    </message>
    <message>
        <source>&amp;Operators</source>
        <translation>&amp;Operatorzy</translation>
    </message>
    <message>
        <source>&amp;Bitmaps</source>
        <translation>&amp;Bitmapy</translation>
    </message>
    <message>
        <source>&amp;View screen</source>
        <translation>&amp;Podgląd ekranu</translation>
    </message>
    <message>
        <source>Kestrix can&apos;&apos;t calculate PPM CRC! You have to correct it!</source>
        <translation>Kestrix nie potrafi obliczyć sumy CRC obszaru PPM! Musisz ją poprawić samodzielnie!</translation>
    </message>
</context>
<context>
    <name>kestrix::ui</name>
    <message>
        <source>Discard the changes made in this dialog?</source>
        <translation>Odrzucić zmiany wprowadzone w tym oknie?</translation>
    </message>
    <message>
        <source>Keep editing</source>
        <translation>Kontynuuj edycję</translation>
    </message>
</context>
<context>
    <name>kestrix::ui::LeftOutNote</name>
    <message>
        <source>%1 cannot be stored %2 and will be left out.</source>
        <extracomment>%1 is a list of characters, %2 tells where, as &quot;in an operator&apos;s name&quot;</extracomment>
        <translation>%1 nie można zapisać %2 i zostanie pominięte.</translation>
    </message>
</context>
</TS>
