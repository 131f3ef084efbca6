<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kestrix::BitmapsDialog</name>
    <message>
        <source>X Size</source>
        <extracomment>The bitmap&apos;s width in pixels.</extracomment>
        <translation>X-Größe</translation>
    </message>
    <message>
        <source>Y Size</source>
        <extracomment>The bitmap&apos;s height in pixels.</extracomment>
        <translation>Y-Größe</translation>
    </message>
    <message>
        <source>Column under the mouse</source>
        <translation>Spalte unter der Maus</translation>
    </message>
    <message>
        <source>Row under the mouse</source>
        <translation>Zeile unter der Maus</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>The bitmap was not saved.

%1</source>
        <translation>Die Bitmap wurde nicht gespeichert.

%1</translation>
    </message>
    <message>
        <source>Load from BMP</source>
        <translation>Aus BMP laden</translation>
    </message>
    <message>
        <source>The bitmaps were not saved.

%1</source>
        <translation>Die Bitmaps wurden nicht gespeichert.

%1</translation>
    </message>
    <message>
        <source>Load all</source>
        <translation>Alle laden</translation>
    </message>
    <message>
        <source>No file named %1_bitmapNNN.bmp was found in %2; nothing was loaded.</source>
        <translation>In %2 wurde keine Datei namens %1_bitmapNNN.bmp gefunden; es wurde nichts geladen.</translation>
    </message>
    <message>
        <source>1 file could not be read and was skipped:</source>
        <translation>1 Datei konnte nicht gelesen werden und wurde übersprungen:</translation>
    </message>
    <message>
        <source>Bitmap&apos;s view</source>
        <translation>Bitmap-Ansicht</translation>
    </message>
    <message>
        <source>Ctrl+wheel or + and - zoom, 0 fits the picture</source>
        <translation>Strg+Mausrad oder + und - zoomen, 0 passt das Bild ein</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Menu bitmaps</source>
        <translation>Menü-Bitmaps</translation>
    </message>
    <message>
        <source>Bitmap&apos;s datas</source>
        <translation>Bitmap-Daten</translation>
    </message>
    <message>
        <source>ID:</source>
        <extracomment>The bitmap&apos;s number in the image&apos;s table.</extracomment>
        <translation>Nummer:</translation>
    </message>
    <message>
        <source>X Size:</source>
        <extracomment>The bitmap&apos;s width in pixels.</extracomment>
        <translation>X-Größe:</translation>
    </message>
    <message>
        <source>Y Size:</source>
        <extracomment>The bitmap&apos;s height in pixels.</extracomment>
        <translation>Y-Größe:</translation>
    </message>
    <message>
        <source>Pencil: set pixels, right button clears</source>
        <extracomment>The drawing tools&apos; tooltips.</extracomment>
        <translation>Stift: setzt Pixel, rechte Maustaste löscht</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Dotted rectangle</source>
        <translation>Gepunktetes Rechteck</translation>
    </message>
    <message>
        <source>Save to BMP</source>
        <translation>Als BMP speichern</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Alle speichern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n bitmaps could not be saved:

%2</source>
        <extracomment>%1 of %n: how many of all the bitmaps failed; %2 lists why.</extracomment>
        <translation>
            <numerusform>%1 von %n Bitmap konnte nicht gespeichert werden:

%2</numerusform>
            <numerusform>%1 von %n Bitmaps konnten nicht gespeichert werden:

%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be read and were skipped:</source>
        <translation>
            <numerusform>%n Datei konnte nicht gelesen werden und wurde übersprungen:</numerusform>
            <numerusform>%n Dateien konnten nicht gelesen werden und wurden übersprungen:</numerusform>
        </translation>
    </message>
    <message>
        <source>WARNING!!! This bitmap has the same data with an other.</source>
        <translation>WARNUNG!!! Diese Bitmap hat dieselben Daten wie eine andere.</translation>
    </message>
    <message>
        <source>No picture to draw: its table entry&apos;s picture address is 0</source>
        <translation>Kein Bild zum Zeichnen: Die Bildadresse seines Tabelleneintrags ist 0</translation>
    </message>
    <message>
        <source>%1 × %2 pixels, %3 bytes of %4 bytes of room</source>
        <extracomment>Width × height in pixels, the picture&apos;s bytes, and the bytes the image has for it.</extracomment>
        <translation>%1 × %2 Pixel, %3 von %4 Bytes Platz</translation>
    </message>
    <message>
        <source>%1 × %2 pixels, %3 bytes</source>
        <extracomment>Width × height in pixels, and the picture&apos;s bytes.</extracomment>
        <translation>%1 × %2 Pixel, %3 Bytes</translation>
    </message>
</context>
<context>
    <name>kestrix::FileFormats</name>
    <message>
        <source>Bitmap files</source>
        <translation>Bitmap-Dateien</translation>
    </message>
    <message>
        <source>BMP files</source>
        <translation>BMP-Dateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Kestrix files</source>
        <translation>Kestrix-Dateien</translation>
    </message>
    <message>
        <source>Kestrix file</source>
        <translation>Kestrix-Datei</translation>
    </message>
    <message>
        <source>Nokring file</source>
        <translation>Nokring-Datei</translation>
    </message>
    <message>
        <source>Ringtone file</source>
        <translation>Klingeltondatei</translation>
    </message>
    <message>
        <source>Ringtone chunk file</source>
        <translation>Klingelton-Blockdatei</translation>
    </message>
    <message>
        <source>Midi file</source>
        <translation>MIDI-Datei</translation>
    </message>
    <message>
        <source>Wave file</source>
        <translation>Wave-Datei</translation>
    </message>
    <message>
        <source>Language files</source>
        <translation>Sprachdateien</translation>
    </message>
    <message>
        <source>PO files</source>
        <translation>PO-Dateien</translation>
    </message>
</context>
<context>
    <name>kestrix::LanguagesDialog</name>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Duplicate the language</source>
        <translation>Die Sprache duplizieren</translation>
    </message>
    <message>
        <source>Del</source>
        <extracomment>Short for &quot;Delete&quot;: removes the selected language.</extracomment>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Delete the language</source>
        <translation>Die Sprache löschen</translation>
    </message>
    <message>
        <source>Language&apos;s ID:</source>
        <translation>Kennung der Sprache:</translation>
    </message>
    <message>
        <source>Texts</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>The field that edits the selected text of the language.</extracomment>
        <translation>Text</translation>
    </message>
    <message>
        <source>Save language</source>
        <translation>Sprache speichern</translation>
    </message>
    <message>
        <source>Load language</source>
        <translation>Sprache laden</translation>
    </message>
    <message>
        <source>Save langpack</source>
        <extracomment>Saves the whole language pack (every language) to a file.</extracomment>
        <translation>Sprachpaket speichern</translation>
    </message>
    <message>
        <source>Load langpack</source>
        <translation>Sprachpaket laden</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Alle speichern</translation>
    </message>
    <message>
        <source>Export for translation...</source>
        <translation>Zur Übersetzung exportieren...</translation>
    </message>
    <message>
        <source>Import translation...</source>
        <translation>Übersetzung importieren...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preview in the font set:</source>
        <translation>Vorschau im Schriftsatz:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <extracomment>The preview&apos;s magnification.</extracomment>
        <translation>Vergrößerung:</translation>
    </message>
    <message>
        <source>The text as the phone draws it</source>
        <translation>Der Text, wie das Telefon ihn zeichnet</translation>
    </message>
    <message>
        <source>The image has no fonts to preview the text with.</source>
        <translation>Das Flash-Abbild enthält keine Schriften für die Vorschau des Textes.</translation>
    </message>
    <message>
        <source>Not in this font (drawn as boxes): %1</source>
        <translation>Nicht in dieser Schrift (als Kästchen gezeichnet): %1</translation>
    </message>
    <message>
        <source>1 line runs past the %1 × %2 display.</source>
        <extracomment>%1 x %2: the display&apos;s width and height in pixels.</extracomment>
        <translation>1 Zeile ragt über die Anzeige (%1 × %2) hinaus.</translation>
    </message>
    <message>
        <source>Text %1 in the list of the language &quot;%2&quot; is %3 characters long in the phone&apos;s form; a text holds at most 255.</source>
        <translation>Text %1 in der Liste der Sprache „%2“ ist in der Form des Telefons %3 Zeichen lang; ein Text fasst höchstens 255.</translation>
    </message>
    <message>
        <source>The language was not saved.</source>
        <translation>Die Sprache wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The language was not loaded; the texts stay as they were.</source>
        <translation>Die Sprache wurde nicht geladen; die Texte bleiben unverändert.</translation>
    </message>
    <message>
        <source>The language pack was not saved.</source>
        <translation>Das Sprachpaket wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The language pack was not loaded; the texts stay as they were.</source>
        <translation>Das Sprachpaket wurde nicht geladen; die Texte bleiben unverändert.</translation>
    </message>
    <message>
        <source>The languages were not all saved.</source>
        <translation>Nicht alle Sprachen wurden gespeichert.</translation>
    </message>
    <message>
        <source>The texts were not exported.</source>
        <translation>Die Texte wurden nicht exportiert.</translation>
    </message>
    <message>
        <source>The translation was not imported; the texts stay as they were.</source>
        <translation>Die Übersetzung wurde nicht importiert; die Texte bleiben unverändert.</translation>
    </message>
    <message>
        <source>Translation imported: %1.</source>
        <translation>Übersetzung importiert: %1.</translation>
    </message>
    <message>
        <source>The texts need %1 bytes more than the image has free behind the PPM.</source>
        <translation>Die Texte brauchen %1 Bytes mehr, als im Flash-Abbild hinter dem PPM frei sind.</translation>
    </message>
    <message>
        <source>The texts do not fit into the image; shorten them before OK.</source>
        <translation>Die Texte passen nicht in das Flash-Abbild; kürzen Sie sie vor OK.</translation>
    </message>
    <message>
        <source>%1 cannot be stored for this language and will be left out.</source>
        <extracomment>%1 lists the typed characters the language has no form for.</extracomment>
        <translation>%1 kann für diese Sprache nicht gespeichert werden und wird weggelassen.</translation>
    </message>
    <message numerus="yes">
        <source>Not in this font (drawn as boxes): %1 and %n more</source>
        <extracomment>%1 lists characters; %n counts the ones not listed.</extracomment>
        <translation>
            <numerusform>Nicht in dieser Schrift (als Kästchen gezeichnet): %1 und %n weiteres</numerusform>
            <numerusform>Nicht in dieser Schrift (als Kästchen gezeichnet): %1 und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines run past the %1 × %2 display.</source>
        <translation>
            <numerusform>%n Zeile ragt über die Anzeige (%1 × %2) hinaus.</numerusform>
            <numerusform>%n Zeilen ragen über die Anzeige (%1 × %2) hinaus.</numerusform>
        </translation>
    </message>
    <message>
        <source>This language&apos;s block takes %1 bytes; the texts do not fit: %2 bytes more than the image has free.</source>
        <translation>Der Block dieser Sprache belegt %1 Bytes; die Texte passen nicht: %2 Bytes mehr, als im Flash-Abbild frei sind.</translation>
    </message>
    <message>
        <source>This language&apos;s block takes %1 bytes; %2 bytes are free behind the PPM.</source>
        <extracomment>PPM: the area of the flash image that holds the language data.</extracomment>
        <translation>Der Block dieser Sprache belegt %1 Bytes; hinter dem PPM sind %2 Bytes frei.</translation>
    </message>
</context>
<context>
    <name>kestrix::OperatorsDialog</name>
    <message>
        <source>Operators</source>
        <translation>Netzbetreiber</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Länder</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Adds a country (or, in the operators&apos; group, an operator).</extracomment>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add a country</source>
        <translation>Ein Land hinzufügen</translation>
    </message>
    <message>
        <source>Del</source>
        <extracomment>Short for &quot;Delete&quot;: removes the selected country or operator.</extracomment>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Delete the country</source>
        <translation>Das Land löschen</translation>
    </message>
    <message>
        <source>Operators in the country:</source>
        <translation>Netzbetreiber im Land:</translation>
    </message>
    <message>
        <source>Operators in the country</source>
        <translation>Netzbetreiber im Land</translation>
    </message>
    <message>
        <source>Add an operator</source>
        <translation>Einen Netzbetreiber hinzufügen</translation>
    </message>
    <message>
        <source>Delete the operator</source>
        <translation>Den Netzbetreiber löschen</translation>
    </message>
    <message>
        <source>Operator:</source>
        <extracomment>Labels the field with the network operator&apos;s name.</extracomment>
        <translation>Netzbetreiber:</translation>
    </message>
    <message>
        <source>Operator&apos;s code:</source>
        <extracomment>The network code (MNC) of the operator.</extracomment>
        <translation>Betreibercode:</translation>
    </message>
    <message>
        <source>Country&apos;s data:</source>
        <translation>Daten des Landes:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Land:</translation>
    </message>
    <message>
        <source>Country&apos;s code:</source>
        <extracomment>The mobile country code (MCC).</extracomment>
        <translation>Ländercode:</translation>
    </message>
    <message>
        <source>Save all</source>
        <extracomment>Saves every country and operator to one file.</extracomment>
        <translation>Alle speichern</translation>
    </message>
    <message>
        <source>Load all</source>
        <extracomment>Loads every country and operator from one file.</extracomment>
        <translation>Alle laden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1: %2

The code stays %3.</source>
        <extracomment>%1 names the code field (&quot;Country&apos;s code&quot; or &quot;Operator&apos;s code&quot;), %2 says why the typed code is refused, %3 is the code that is kept.</extracomment>
        <translation>%1: %2

Der Code bleibt %3.</translation>
    </message>
    <message>
        <source>Country&apos;s code</source>
        <translation>Ländercode</translation>
    </message>
    <message>
        <source>Operator&apos;s code</source>
        <translation>Betreibercode</translation>
    </message>
    <message>
        <source>The operators were not saved.

%1</source>
        <translation>Die Netzbetreiber wurden nicht gespeichert.

%1</translation>
    </message>
    <message>
        <source>The operators were not loaded; they stay as they were.

%1</source>
        <translation>Die Netzbetreiber wurden nicht geladen; sie bleiben unverändert.

%1</translation>
    </message>
    <message>
        <source>%1 cannot be stored in an operator&apos;s name and will be left out.</source>
        <extracomment>%1 lists the typed characters a name in the phone cannot hold.</extracomment>
        <translation>%1 kann im Namen eines Netzbetreibers nicht gespeichert werden und wird weggelassen.</translation>
    </message>
    <message>
        <source>%1 cannot be stored in a country&apos;s name and will be left out.</source>
        <extracomment>%1 lists the typed characters a name in the phone cannot hold.</extracomment>
        <translation>%1 kann im Namen eines Landes nicht gespeichert werden und wird weggelassen.</translation>
    </message>
</context>
<context>
    <name>kestrix::RingtonesDialog</name>
    <message>
        <source>Ringtones</source>
        <translation>Klingeltöne</translation>
    </message>
    <message>
        <source>Ringtone&apos;s info</source>
        <translation>Angaben zum Klingelton</translation>
    </message>
    <message>
        <source>Ringtone&apos;s name:</source>
        <translation>Name des Klingeltons:</translation>
    </message>
    <message>
        <source>ID:</source>
        <extracomment>The ringtone&apos;s number in the phone.</extracomment>
        <translation>Kennung:</translation>
    </message>
    <message>
        <source>Short name:</source>
        <extracomment>The ringtone&apos;s name of at most four characters.</extracomment>
        <translation>Kurzname:</translation>
    </message>
    <message>
        <source>Type:</source>
        <extracomment>The kind of ringtone (which list of the phone it belongs to).</extracomment>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Length:</source>
        <extracomment>How long the ringtone plays.</extracomment>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Place:</source>
        <extracomment>Which area of the flash image holds the ringtone (PPM or MCU).</extracomment>
        <translation>Speicherort:</translation>
    </message>
    <message>
        <source>Update</source>
        <extracomment>Reads the text box beside it into the ringtone.</extracomment>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Tones:</source>
        <extracomment>The ringtone&apos;s notes as text, one note and its length per pair.</extracomment>
        <translation>Töne:</translation>
    </message>
    <message>
        <source>Tones text</source>
        <translation>Text der Töne</translation>
    </message>
    <message>
        <source>Tones in Nokring format:</source>
        <translation>Töne im Nokring-Format:</translation>
    </message>
    <message>
        <source>Nokring text</source>
        <translation>Nokring-Text</translation>
    </message>
    <message>
        <source>Hex data:</source>
        <extracomment>The ringtone&apos;s bytes, as hexadecimal numbers.</extracomment>
        <translation>Hex-Daten:</translation>
    </message>
    <message>
        <source>hex data</source>
        <translation>Hex-Daten</translation>
    </message>
    <message>
        <source>up</source>
        <extracomment>Moves the selected ringtone one place up the list.</extracomment>
        <translation>hoch</translation>
    </message>
    <message>
        <source>Moves the ringtone before its neighbour of the same type</source>
        <translation>Verschiebt den Klingelton vor seinen Nachbarn desselben Typs</translation>
    </message>
    <message>
        <source>down</source>
        <extracomment>Moves the selected ringtone one place down the list.</extracomment>
        <translation>runter</translation>
    </message>
    <message>
        <source>Moves the ringtone after its neighbour of the same type</source>
        <translation>Verschiebt den Klingelton hinter seinen Nachbarn desselben Typs</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Wird abgespielt</translation>
    </message>
    <message>
        <source>Nothing to play</source>
        <translation>Nichts abzuspielen</translation>
    </message>
    <message>
        <source>No sound output available</source>
        <translation>Keine Tonausgabe verfügbar</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Loads a ringtone file into the selected ringtone.</extracomment>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Alle speichern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 has no Windows-1250 form and was read as &quot;?&quot;</source>
        <translation>%1 hat keine Windows-1250-Form und wurde als „?“ gelesen</translation>
    </message>
    <message>
        <source>The ringtone was read with these changes:</source>
        <translation>Der Klingelton wurde mit diesen Änderungen gelesen:</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation>
            <numerusform>... und %n weitere.</numerusform>
            <numerusform>... und %n weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source>The MIDI file holds only drums (channel %1). Which drum track should the ringtone play?</source>
        <translation>Die MIDI-Datei enthält nur Schlagzeug (Kanal %1). Welche Schlagzeugspur soll der Klingelton spielen?</translation>
    </message>
    <message>
        <source>The MIDI file holds more than one melody. Which one should the ringtone play?</source>
        <translation>Die MIDI-Datei enthält mehr als eine Melodie. Welche soll der Klingelton spielen?</translation>
    </message>
    <message>
        <source>The bytes hold more than %1 notes.</source>
        <translation>Die Bytes enthalten mehr als %1 Noten.</translation>
    </message>
    <message>
        <source>The ringtone file could not be loaded; the ringtone stays as it was.

%1</source>
        <translation>Die Klingeltondatei konnte nicht geladen werden; der Klingelton bleibt unverändert.

%1</translation>
    </message>
    <message>
        <source>The ringtone file could not be written.

%1</source>
        <translation>Die Klingeltondatei konnte nicht geschrieben werden.

%1</translation>
    </message>
    <message>
        <source>Error in ringtone data! Can&apos;t update!</source>
        <translation>Fehler in den Klingeltondaten! Aktualisieren nicht möglich!</translation>
    </message>
    <message>
        <source>Error in Hex data! Can&apos;t update!</source>
        <translation>Fehler in den Hex-Daten! Aktualisieren nicht möglich!</translation>
    </message>
    <message>
        <source>1 ringtone file could not be written:</source>
        <translation>1 Klingeltondatei konnte nicht geschrieben werden:</translation>
    </message>
    <message numerus="yes">
        <source>%n ringtone files could not be written:</source>
        <translation>
            <numerusform>%n Klingeltondatei konnte nicht geschrieben werden:</numerusform>
            <numerusform>%n Klingeltondateien konnten nicht geschrieben werden:</numerusform>
        </translation>
    </message>
    <message>
        <source>Ringtone</source>
        <translation>Klingelton</translation>
    </message>
    <message>
        <source>Call tone</source>
        <translation>Anrufton</translation>
    </message>
    <message>
        <source>SMS(increasing vol.)</source>
        <translation>SMS (ansteigende Lautst.)</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Alarm clock1</source>
        <translation>Wecker1</translation>
    </message>
    <message>
        <source>You win!</source>
        <translation>Gewonnen!</translation>
    </message>
    <message>
        <source>Game sound</source>
        <translation>Spielton</translation>
    </message>
    <message numerus="yes">
        <source>%1:%2, %n tones</source>
        <translation>
            <numerusform>%1:%2, %n Ton</numerusform>
            <numerusform>%1:%2, %n Töne</numerusform>
        </translation>
    </message>
    <message>
        <source>No WAV file was written for &quot;%1&quot;: the ringtone has no notes.</source>
        <translation>Für „%1“ wurde keine WAV-Datei geschrieben: Der Klingelton hat keine Noten.</translation>
    </message>
    <message>
        <source>%1 cannot be stored in a ringtone&apos;s name and will be left out.</source>
        <extracomment>%1 lists the typed characters a name in the phone cannot hold.</extracomment>
        <translation>%1 kann im Namen eines Klingeltons nicht gespeichert werden und wird weggelassen.</translation>
    </message>
    <message>
        <source>Applies the Tones text to the ringtone</source>
        <translation>Übernimmt den Text der Töne in den Klingelton</translation>
    </message>
    <message>
        <source>Applies the Nokring text to the ringtone</source>
        <translation>Übernimmt den Nokring-Text in den Klingelton</translation>
    </message>
    <message>
        <source>Applies the hex data to the ringtone</source>
        <translation>Übernimmt die Hex-Daten in den Klingelton</translation>
    </message>
    <message>
        <source>Track %1, channel %2: 1 note</source>
        <translation>Spur %1, Kanal %2: 1 Note</translation>
    </message>
    <message numerus="yes">
        <source>Track %1, channel %2: %n notes</source>
        <translation>
            <numerusform>Spur %1, Kanal %2: %n Note</numerusform>
            <numerusform>Spur %1, Kanal %2: %n Noten</numerusform>
        </translation>
    </message>
    <message>
        <source>Track %1, channel %2 (drums): 1 note</source>
        <translation>Spur %1, Kanal %2 (Schlagzeug): 1 Note</translation>
    </message>
    <message numerus="yes">
        <source>Track %1, channel %2 (drums): %n notes</source>
        <translation>
            <numerusform>Spur %1, Kanal %2 (Schlagzeug): %n Note</numerusform>
            <numerusform>Spur %1, Kanal %2 (Schlagzeug): %n Noten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <extracomment>Ends the list of files that could not be written.</extracomment>
        <translation>
            <numerusform>und %n weitere.</numerusform>
            <numerusform>und %n weitere.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrix::SaveAllDialog</name>
    <message>
        <source>Folder and start of the file names</source>
        <translation>Ordner und Anfang der Dateinamen</translation>
    </message>
    <message>
        <source>Save all bitmap as..</source>
        <translation>Alle Bitmaps speichern als...</translation>
    </message>
    <message>
        <source>Each bitmap in a different file,
 in directory:</source>
        <extracomment>The line break and the space after it are part of the caption&apos;s look.</extracomment>
        <translation>Jede Bitmap in einer eigenen Datei,
 im Ordner:</translation>
    </message>
    <message>
        <source>All bitmap in one file (for easier editing)</source>
        <translation>Alle Bitmaps in einer Datei (leichter zu bearbeiten)</translation>
    </message>
</context>
<context>
    <name>kestrix::ScreenViewDialog</name>
    <message>
        <source>Animate</source>
        <translation>Animieren</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Phone&apos;s screen</source>
        <translation>Bildschirm des Telefons</translation>
    </message>
    <message>
        <source>View phone&apos;s screen</source>
        <translation>Telefonbildschirm ansehen</translation>
    </message>
    <message>
        <source>Now there&apos;s no support for this mobile. If you move the icons there will be some scrambled pixel on the LCD!</source>
        <translation>Dieses Telefon wird noch nicht unterstützt. Wenn Sie die Symbole verschieben, erscheinen verwürfelte Pixel auf dem Display!</translation>
    </message>
    <message>
        <source>Icon no.:</source>
        <extracomment>The icon&apos;s number in the list of icons shown on the screen.</extracomment>
        <translation>Symbol Nr.:</translation>
    </message>
    <message>
        <source>Icon&apos;s ID:</source>
        <extracomment>The number of the bitmap the icon shows.</extracomment>
        <translation>Bitmap-Nummer:</translation>
    </message>
    <message>
        <source>X position:</source>
        <translation>X-Position:</translation>
    </message>
    <message>
        <source>Y position:</source>
        <translation>Y-Position:</translation>
    </message>
    <message>
        <source>Animate:</source>
        <translation>Animieren:</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::ChangeXSizeDialog</name>
    <message>
        <source>Change X size?</source>
        <extracomment>Asked when a computer&apos;s font is imported: whether the characters take its widths.</extracomment>
        <translation>X-Größe ändern?</translation>
    </message>
    <message>
        <source>Change chars&apos; X size</source>
        <translation>X-Größe der Zeichen ändern</translation>
    </message>
    <message>
        <source>Don&apos;t change chars&apos; X size</source>
        <translation>X-Größe der Zeichen beibehalten</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::FontGridView</name>
    <message>
        <source>Character&apos;s bitmap: left button sets a pixel, right button clears it</source>
        <translation>Bitmap des Zeichens: linke Maustaste setzt ein Pixel, rechte löscht es</translation>
    </message>
    <message>
        <source>Ctrl+wheel or + and - zoom, 0 fits the character</source>
        <translation>Strg+Mausrad oder + und - zoomen, 0 passt das Zeichen ein</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::FontPreviewView</name>
    <message>
        <source>Preview of the character among its neighbours</source>
        <translation>Vorschau des Zeichens zwischen seinen Nachbarn</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::FontsDialog</name>
    <message>
        <source>Drawing</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>X Size</source>
        <translation>X-Größe</translation>
    </message>
    <message>
        <source>Load Fonts</source>
        <translation>Schriften laden</translation>
    </message>
    <message>
        <source>Import Font</source>
        <translation>Schrift importieren</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriftarten</translation>
    </message>
    <message>
        <source>Font type information</source>
        <translation>Angaben zum Schriftsatz</translation>
    </message>
    <message>
        <source>Size:</source>
        <extracomment>The font set&apos;s size name (as &quot;Normal&quot; or &quot;Large&quot;), not a size in pixels.</extracomment>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Weight:</source>
        <extracomment>The font set&apos;s weight name (as &quot;Bold&quot;): how heavy its strokes are.</extracomment>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Font sets</source>
        <translation>Schriftsätze</translation>
    </message>
    <message>
        <source>Characters in font</source>
        <translation>Zeichen im Schriftsatz</translation>
    </message>
    <message>
        <source>Characters:</source>
        <extracomment>How many characters the font set holds.</extracomment>
        <translation>Zeichen:</translation>
    </message>
    <message>
        <source>ID:</source>
        <extracomment>The character&apos;s code (hexadecimal, as 0041 for A).</extracomment>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Character&apos;s data</source>
        <translation>Zeichendaten</translation>
    </message>
    <message>
        <source>Make the character wider</source>
        <translation>Zeichen breiter machen</translation>
    </message>
    <message>
        <source>Make the character narrower</source>
        <translation>Zeichen schmaler machen</translation>
    </message>
    <message>
        <source>X Size:</source>
        <extracomment>The character&apos;s width in pixels.</extracomment>
        <translation>X-Größe:</translation>
    </message>
    <message>
        <source>Y Size:</source>
        <extracomment>The character&apos;s height in pixels.</extracomment>
        <translation>Y-Größe:</translation>
    </message>
    <message>
        <source>Character&apos;s bitmap</source>
        <translation>Bitmap des Zeichens</translation>
    </message>
    <message>
        <source>Save Fonts</source>
        <translation>Schriften speichern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>X Size: %1</source>
        <extracomment>%1 is why the typed width was refused.</extracomment>
        <translation>X-Größe: %1</translation>
    </message>
    <message>
        <source>Select font to load</source>
        <translation>Zu ladende Schrift wählen</translation>
    </message>
    <message numerus="yes">
        <source>The chosen font is too tall for this font set: its characters are %n pixels high, and at most %1 fit. Nothing was imported.</source>
        <extracomment>%n: the chosen font&apos;s character height; %1: the most that fit (pixels too).</extracomment>
        <translation>
            <numerusform>Die gewählte Schrift ist zu hoch für diesen Schriftsatz: Ihre Zeichen sind %n Pixel hoch, und höchstens %1 passen. Es wurde nichts importiert.</numerusform>
            <numerusform>Die gewählte Schrift ist zu hoch für diesen Schriftsatz: Ihre Zeichen sind %n Pixel hoch, und höchstens %1 passen. Es wurde nichts importiert.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::LoadFontBmpDialog</name>
    <message>
        <source>Load Font from BMP as...</source>
        <translation>Schrift aus BMP laden als...</translation>
    </message>
    <message>
        <source>X Size is original</source>
        <translation>X-Größe ist unverändert</translation>
    </message>
    <message>
        <source>X Size changed.</source>
        <translation>X-Größe geändert.</translation>
    </message>
    <message>
        <source>Space between chars:</source>
        <extracomment>Pixels left empty between the characters of the picture.</extracomment>
        <translation>Abstand zwischen Zeichen:</translation>
    </message>
</context>
<context>
    <name>kestrix::shell::AboutBox</name>
    <message>
        <source>About Kestrix</source>
        <translation>Über Kestrix</translation>
    </message>
    <message>
        <source>Kestrix icon</source>
        <translation>Kestrix-Symbol</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Edits the flash images of classic Nokia phones: fonts, texts, ringtones, operator names and menu pictures.</source>
        <translation>Bearbeitet die Flash-Abbilder klassischer Nokia-Telefone: Schriften, Texte, Klingeltöne, Netzbetreibernamen und Menübilder.</translation>
    </message>
</context>
<context>
    <name>kestrix::shell::MainWindow</name>
    <message>
        <source>Flash file:</source>
        <translation>Flash-Datei:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save the edited image (Ctrl+S)</source>
        <translation>Das bearbeitete Flash-Abbild speichern (Strg+S)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open a flash file (Ctrl+O)</source>
        <translation>Eine Flash-Datei öffnen (Strg+O)</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Phone type:</source>
        <translation>Telefontyp:</translation>
    </message>
    <message>
        <source>SW-Type</source>
        <translation>SW-Typ</translation>
    </message>
    <message>
        <source>Release:</source>
        <translation>Stand:</translation>
    </message>
    <message>
        <source>Lang.:</source>
        <translation>Spr.:</translation>
    </message>
    <message>
        <source>MCU info</source>
        <extracomment>A screen reader&apos;s name of a field of the MCU group; %1 is the field&apos;s label, as &quot;Version&quot;</extracomment>
        <translation>MCU-Angaben</translation>
    </message>
    <message>
        <source>MCU&apos;s address in the file:</source>
        <translation>Adresse des MCU in der Datei:</translation>
    </message>
    <message>
        <source>PPM info</source>
        <extracomment>A screen reader&apos;s name of a field of the PPM group; %1 is the field&apos;s label, as &quot;Version&quot;</extracomment>
        <translation>PPM-Angaben</translation>
    </message>
    <message>
        <source>PPM&apos;s address in the file:</source>
        <translation>Adresse des PPM in der Datei:</translation>
    </message>
    <message>
        <source>The flash file could not be opened.

%1</source>
        <translation>Die Flash-Datei konnte nicht geöffnet werden.

%1</translation>
    </message>
    <message>
        <source>%1 does not look like a flash image of a supported phone: no MCU version text and no PPM area were found.</source>
        <translation>%1 sieht nicht wie das Flash-Abbild eines unterstützten Telefons aus: Weder ein MCU-Versionstext noch ein PPM-Bereich wurde gefunden.</translation>
    </message>
    <message>
        <source>No editor of this kind is built into this program.</source>
        <translation>Dieses Programm enthält keinen Editor dieser Art.</translation>
    </message>
    <message>
        <source>No PPM area was found in this file.</source>
        <translation>In dieser Datei wurde kein PPM-Bereich gefunden.</translation>
    </message>
    <message>
        <source>No MCU version text was found in this file.</source>
        <translation>In dieser Datei wurde kein MCU-Versionstext gefunden.</translation>
    </message>
    <message>
        <source>%1

The PPM fields stay empty and no PPM editor is offered for this file.</source>
        <translation>%1

Die PPM-Felder bleiben leer, und für diese Datei wird kein PPM-Editor angeboten.</translation>
    </message>
    <message>
        <source>Its table could not be read from this file.</source>
        <translation>Die zugehörige Tabelle konnte aus dieser Datei nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The changes could not be written into the image.

%1

Change them and press OK again, or press Cancel to drop them.</source>
        <translation>Die Änderungen konnten nicht in das Flash-Abbild geschrieben werden.

%1

Ändern Sie sie und drücken Sie erneut OK, oder verwerfen Sie sie mit Abbrechen.</translation>
    </message>
    <message>
        <source>The saved file would not pass a check of its check values.

%1

Save it anyway?</source>
        <translation>Die gespeicherte Datei würde die Prüfung ihrer Prüfsummen nicht bestehen.

%1

Trotzdem speichern?</translation>
    </message>
    <message>
        <source>The flash file could not be saved.

%1</source>
        <translation>Die Flash-Datei konnte nicht gespeichert werden.

%1</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Gespeichert unter %1</translation>
    </message>
    <message>
        <source>%1 has been changed.

Do you want to save the changes?</source>
        <translation>%1 wurde geändert.

Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Only the MCU area was found: this file has no PPM area, so Fonts, Languages, Ringtones and Operators are not available.</source>
        <translation>Nur der MCU-Bereich wurde gefunden: Diese Datei hat keinen PPM-Bereich, daher sind Schriften, Sprachen, Klingeltöne und Netzbetreiber nicht verfügbar.</translation>
    </message>
    <message>
        <source>The PPM area is damaged, so Fonts, Languages, Ringtones and Operators are not available.</source>
        <translation>Der PPM-Bereich ist beschädigt, daher sind Schriften, Sprachen, Klingeltöne und Netzbetreiber nicht verfügbar.</translation>
    </message>
    <message>
        <source>Only the PPM area was found: this file has no MCU version text, so Bitmaps and View screen are not available.</source>
        <translation>Nur der PPM-Bereich wurde gefunden: Diese Datei hat keinen MCU-Versionstext, daher sind Bitmaps und Bildschirm nicht verfügbar.</translation>
    </message>
    <message>
        <source>A greyed button&apos;s tip tells why it is not available.</source>
        <translation>Der Tooltip einer ausgegrauten Schaltfläche nennt den Grund, warum sie nicht verfügbar ist.</translation>
    </message>
    <message>
        <source>Open a flash file first.</source>
        <translation>Öffnen Sie zuerst eine Flash-Datei.</translation>
    </message>
    <message>
        <source>Not available. %1</source>
        <translation>Nicht verfügbar. %1</translation>
    </message>
    <message>
        <source>%1 (start)</source>
        <extracomment>A screen reader&apos;s name of the field holding the first address of an area; %1 is &quot;MCU&apos;s address in the file&quot;</extracomment>
        <translation>%1 (Anfang)</translation>
    </message>
    <message>
        <source>%1 (end)</source>
        <extracomment>A screen reader&apos;s name of the field holding the last address of an area</extracomment>
        <translation>%1 (Ende)</translation>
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
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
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
            <numerusform>Freier Platz hinter dem PPM: %n Byte</numerusform>
            <numerusform>Freier Platz hinter dem PPM: %n Byte</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Fonts</source>
        <translation>&amp;Schriften</translation>
    </message>
    <message>
        <source>&amp;Ringtones</source>
        <translation>&amp;Klingeltöne</translation>
    </message>
    <message>
        <source>&amp;Languages</source>
        <translation>S&amp;prachen</translation>
    </message>
    <message>
        <source>&amp;Operators</source>
        <translation>&amp;Netzbetreiber</translation>
    </message>
    <message>
        <source>&amp;Bitmaps</source>
        <translation>&amp;Bitmaps</translation>
    </message>
    <message>
        <source>&amp;View screen</source>
        <translation>B&amp;ildschirm</translation>
    </message>
    <message>
        <source>Kestrix can&apos;&apos;t calculate PPM CRC! You have to correct it!</source>
        <translation>Kestrix kann die CRC des PPM nicht berechnen! Sie müssen sie selbst korrigieren!</translation>
    </message>
</context>
<context>
    <name>kestrix::ui</name>
    <message>
        <source>Discard the changes made in this dialog?</source>
        <translation>Die in diesem Dialog vorgenommenen Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>Keep editing</source>
        <translation>Weiter bearbeiten</translation>
    </message>
    <message>
        <source>Flash files (%1)</source>
        <translation>Flash-Dateien (%1)</translation>
    </message>
    <message>
        <source>All files (%1)</source>
        <translation>Alle Dateien (%1)</translation>
    </message>
</context>
<context>
    <name>kestrix::ui::LeftOutNote</name>
    <message>
        <source>%1 cannot be stored %2 and will be left out.</source>
        <extracomment>%1 is a list of characters, %2 tells where, as &quot;in an operator&apos;s name&quot;</extracomment>
        <translation>%1 kann %2 nicht gespeichert werden und wird weggelassen.</translation>
    </message>
</context>
<context>
    <name>kestrix::ui::SelectIdsDialog</name>
    <message>
        <source>Select IDs</source>
        <translation>IDs auswählen</translation>
    </message>
</context>
</TS>
