<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>kestrix::BitmapsDialog</name>
    <message>
        <source>X Size</source>
        <extracomment>The bitmap&apos;s width in pixels.</extracomment>
        <translation>Rozmiar X</translation>
    </message>
    <message>
        <source>Y Size</source>
        <extracomment>The bitmap&apos;s height in pixels.</extracomment>
        <translation>Rozmiar Y</translation>
    </message>
    <message>
        <source>Column under the mouse</source>
        <translation>Kolumna pod kursorem</translation>
    </message>
    <message>
        <source>Row under the mouse</source>
        <translation>Wiersz pod kursorem</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Rysowanie</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informacje</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Szerokość</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Wysokość</translation>
    </message>
    <message>
        <source>The bitmap was not saved.

%1</source>
        <translation>Bitmapa nie została zapisana.

%1</translation>
    </message>
    <message>
        <source>Load from BMP</source>
        <translation>Wczytaj z BMP</translation>
    </message>
    <message>
        <source>The bitmaps were not saved.

%1</source>
        <translation>Bitmapy nie zostały zapisane.

%1</translation>
    </message>
    <message>
        <source>Load all</source>
        <translation>Wczytaj wszystkie</translation>
    </message>
    <message>
        <source>No file named %1_bitmapNNN.bmp was found in %2; nothing was loaded.</source>
        <translation>W %2 nie znaleziono żadnego pliku o nazwie %1_bitmapNNN.bmp; nic nie wczytano.</translation>
    </message>
    <message>
        <source>1 file could not be read and was skipped:</source>
        <translation>Nie udało się odczytać 1 pliku; pominięto go:</translation>
    </message>
    <message>
        <source>Bitmap&apos;s view</source>
        <translation>Widok bitmapy</translation>
    </message>
    <message>
        <source>Ctrl+wheel or + and - zoom, 0 fits the picture</source>
        <translation>Ctrl+kółko lub + i - powiększają, 0 dopasowuje obraz</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>Menu bitmaps</source>
        <translation>Bitmapy menu</translation>
    </message>
    <message>
        <source>Bitmap&apos;s datas</source>
        <translation>Dane bitmapy</translation>
    </message>
    <message>
        <source>ID:</source>
        <extracomment>The bitmap&apos;s number in the image&apos;s table.</extracomment>
        <translation>Numer:</translation>
    </message>
    <message>
        <source>X Size:</source>
        <extracomment>The bitmap&apos;s width in pixels.</extracomment>
        <translation>Rozmiar X:</translation>
    </message>
    <message>
        <source>Y Size:</source>
        <extracomment>The bitmap&apos;s height in pixels.</extracomment>
        <translation>Rozmiar Y:</translation>
    </message>
    <message>
        <source>Pencil: set pixels, right button clears</source>
        <extracomment>The drawing tools&apos; tooltips.</extracomment>
        <translation>Ołówek: stawia piksele, prawy przycisk czyści</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linia</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Prostokąt</translation>
    </message>
    <message>
        <source>Dotted rectangle</source>
        <translation>Prostokąt kropkowany</translation>
    </message>
    <message>
        <source>Save to BMP</source>
        <translation>Zapisz do BMP</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Zapisz wszystkie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n bitmaps could not be saved:

%2</source>
        <extracomment>%1 of %n: how many of all the bitmaps failed; %2 lists why.</extracomment>
        <translation>
            <numerusform>Nie udało się zapisać %1 z %n bitmapy:

%2</numerusform>
            <numerusform>Nie udało się zapisać %1 z %n bitmap:

%2</numerusform>
            <numerusform>Nie udało się zapisać %1 z %n bitmap:

%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be read and were skipped:</source>
        <translation>
            <numerusform>Nie udało się odczytać %n pliku; pominięto go:</numerusform>
            <numerusform>Nie udało się odczytać %n plików; pominięto je:</numerusform>
            <numerusform>Nie udało się odczytać %n plików; pominięto je:</numerusform>
        </translation>
    </message>
    <message>
        <source>WARNING!!! This bitmap has the same data with an other.</source>
        <translation>UWAGA!!! Ta bitmapa ma te same dane co inna.</translation>
    </message>
    <message>
        <source>No picture to draw: its table entry&apos;s picture address is 0</source>
        <translation>Brak obrazu do rysowania: adres obrazu we wpisie tabeli wynosi 0</translation>
    </message>
    <message>
        <source>%1 × %2 pixels, %3 bytes of %4 bytes of room</source>
        <extracomment>Width × height in pixels, the picture&apos;s bytes, and the bytes the image has for it.</extracomment>
        <translation>%1 × %2 pikseli, %3 B z %4 B miejsca</translation>
    </message>
    <message>
        <source>%1 × %2 pixels, %3 bytes</source>
        <extracomment>Width × height in pixels, and the picture&apos;s bytes.</extracomment>
        <translation>%1 × %2 pikseli, %3 B</translation>
    </message>
</context>
<context>
    <name>kestrix::FileFormats</name>
    <message>
        <source>Bitmap files</source>
        <translation>Pliki bitmap</translation>
    </message>
    <message>
        <source>BMP files</source>
        <translation>Pliki BMP</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Wszystkie pliki</translation>
    </message>
    <message>
        <source>Kestrix files</source>
        <translation>Pliki Kestrix</translation>
    </message>
    <message>
        <source>Kestrix file</source>
        <translation>Plik Kestrix</translation>
    </message>
    <message>
        <source>Nokring file</source>
        <translation>Plik Nokring</translation>
    </message>
    <message>
        <source>Ringtone file</source>
        <translation>Plik dzwonka</translation>
    </message>
    <message>
        <source>Ringtone chunk file</source>
        <translation>Plik bloku dzwonka</translation>
    </message>
    <message>
        <source>Midi file</source>
        <translation>Plik MIDI</translation>
    </message>
    <message>
        <source>Wave file</source>
        <translation>Plik WAV</translation>
    </message>
    <message>
        <source>Language files</source>
        <translation>Pliki języków</translation>
    </message>
    <message>
        <source>PO files</source>
        <translation>Pliki PO</translation>
    </message>
</context>
<context>
    <name>kestrix::LanguagesDialog</name>
    <message>
        <source>Languages</source>
        <translation>Języki</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplikuj</translation>
    </message>
    <message>
        <source>Duplicate the language</source>
        <translation>Zduplikuj język</translation>
    </message>
    <message>
        <source>Del</source>
        <extracomment>Short for &quot;Delete&quot;: removes the selected language.</extracomment>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete the language</source>
        <translation>Usuń język</translation>
    </message>
    <message>
        <source>Language&apos;s ID:</source>
        <translation>Identyfikator języka:</translation>
    </message>
    <message>
        <source>Texts</source>
        <translation>Teksty</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>The field that edits the selected text of the language.</extracomment>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>Save language</source>
        <translation>Zapisz język</translation>
    </message>
    <message>
        <source>Load language</source>
        <translation>Wczytaj język</translation>
    </message>
    <message>
        <source>Save langpack</source>
        <extracomment>Saves the whole language pack (every language) to a file.</extracomment>
        <translation>Zapisz pakiet językowy</translation>
    </message>
    <message>
        <source>Load langpack</source>
        <translation>Wczytaj pakiet językowy</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Zapisz wszystkie</translation>
    </message>
    <message>
        <source>Export for translation...</source>
        <translation>Eksportuj do tłumaczenia...</translation>
    </message>
    <message>
        <source>Import translation...</source>
        <translation>Importuj tłumaczenie...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Preview in the font set:</source>
        <translation>Podgląd w zestawie czcionek:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <extracomment>The preview&apos;s magnification.</extracomment>
        <translation>Powiększenie:</translation>
    </message>
    <message>
        <source>The text as the phone draws it</source>
        <translation>Tekst tak, jak rysuje go telefon</translation>
    </message>
    <message>
        <source>The image has no fonts to preview the text with.</source>
        <translation>Obraz pamięci flash nie zawiera czcionek do podglądu tekstu.</translation>
    </message>
    <message>
        <source>Not in this font (drawn as boxes): %1</source>
        <translation>Brak w tej czcionce (rysowane jako prostokąty): %1</translation>
    </message>
    <message>
        <source>1 line runs past the %1 × %2 display.</source>
        <extracomment>%1 x %2: the display&apos;s width and height in pixels.</extracomment>
        <translation>1 wiersz wychodzi poza ekran %1 × %2.</translation>
    </message>
    <message>
        <source>Text %1 in the list of the language &quot;%2&quot; is %3 characters long in the phone&apos;s form; a text holds at most 255.</source>
        <translation>Długość tekstu %1 na liście języka „%2” w postaci telefonu: %3 zn.; tekst mieści najwyżej 255 znaków.</translation>
    </message>
    <message>
        <source>The language was not saved.</source>
        <translation>Język nie został zapisany.</translation>
    </message>
    <message>
        <source>The language was not loaded; the texts stay as they were.</source>
        <translation>Język nie został wczytany; teksty pozostają bez zmian.</translation>
    </message>
    <message>
        <source>The language pack was not saved.</source>
        <translation>Pakiet językowy nie został zapisany.</translation>
    </message>
    <message>
        <source>The language pack was not loaded; the texts stay as they were.</source>
        <translation>Pakiet językowy nie został wczytany; teksty pozostają bez zmian.</translation>
    </message>
    <message>
        <source>The languages were not all saved.</source>
        <translation>Nie wszystkie języki zostały zapisane.</translation>
    </message>
    <message>
        <source>The texts were not exported.</source>
        <translation>Teksty nie zostały wyeksportowane.</translation>
    </message>
    <message>
        <source>The translation was not imported; the texts stay as they were.</source>
        <translation>Tłumaczenie nie zostało zaimportowane; teksty pozostają bez zmian.</translation>
    </message>
    <message>
        <source>Translation imported: %1.</source>
        <translation>Zaimportowano tłumaczenie: %1.</translation>
    </message>
    <message>
        <source>The texts need %1 bytes more than the image has free behind the PPM.</source>
        <translation>Teksty potrzebują o %1 B więcej, niż jest wolnego miejsca w obrazie pamięci flash za PPM.</translation>
    </message>
    <message>
        <source>The texts do not fit into the image; shorten them before OK.</source>
        <translation>Teksty nie mieszczą się w obrazie pamięci flash; skróć je przed OK.</translation>
    </message>
    <message>
        <source>%1 cannot be stored for this language and will be left out.</source>
        <extracomment>%1 lists the typed characters the language has no form for.</extracomment>
        <translation>%1: nie można zapisać dla tego języka, zostanie pominięte.</translation>
    </message>
    <message numerus="yes">
        <source>Not in this font (drawn as boxes): %1 and %n more</source>
        <extracomment>%1 lists characters; %n counts the ones not listed.</extracomment>
        <translation>
            <numerusform>Brak w tej czcionce (rysowane jako prostokąty): %1 i jeszcze %n</numerusform>
            <numerusform>Brak w tej czcionce (rysowane jako prostokąty): %1 i jeszcze %n</numerusform>
            <numerusform>Brak w tej czcionce (rysowane jako prostokąty): %1 i jeszcze %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines run past the %1 × %2 display.</source>
        <translation>
            <numerusform>%n wiersz wychodzi poza ekran %1 × %2.</numerusform>
            <numerusform>%n wiersze wychodzą poza ekran %1 × %2.</numerusform>
            <numerusform>%n wierszy wychodzi poza ekran %1 × %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>This language&apos;s block takes %1 bytes; the texts do not fit: %2 bytes more than the image has free.</source>
        <translation>Blok tego języka zajmuje %1 B; teksty się nie mieszczą: o %2 B więcej, niż jest wolnego miejsca w obrazie pamięci flash.</translation>
    </message>
    <message>
        <source>This language&apos;s block takes %1 bytes; %2 bytes are free behind the PPM.</source>
        <extracomment>PPM: the area of the flash image that holds the language data.</extracomment>
        <translation>Blok tego języka zajmuje %1 B; za PPM wolne jest %2 B.</translation>
    </message>
</context>
<context>
    <name>kestrix::OperatorsDialog</name>
    <message>
        <source>Operators</source>
        <translation>Operatorzy</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Kraje</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Adds a country (or, in the operators&apos; group, an operator).</extracomment>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Add a country</source>
        <translation>Dodaj kraj</translation>
    </message>
    <message>
        <source>Del</source>
        <extracomment>Short for &quot;Delete&quot;: removes the selected country or operator.</extracomment>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete the country</source>
        <translation>Usuń kraj</translation>
    </message>
    <message>
        <source>Operators in the country:</source>
        <translation>Operatorzy w kraju:</translation>
    </message>
    <message>
        <source>Operators in the country</source>
        <translation>Operatorzy w kraju</translation>
    </message>
    <message>
        <source>Add an operator</source>
        <translation>Dodaj operatora</translation>
    </message>
    <message>
        <source>Delete the operator</source>
        <translation>Usuń operatora</translation>
    </message>
    <message>
        <source>Operator:</source>
        <extracomment>Labels the field with the network operator&apos;s name.</extracomment>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>Operator&apos;s code:</source>
        <extracomment>The network code (MNC) of the operator.</extracomment>
        <translation>Kod operatora:</translation>
    </message>
    <message>
        <source>Country&apos;s data:</source>
        <translation>Dane kraju:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Kraj:</translation>
    </message>
    <message>
        <source>Country&apos;s code:</source>
        <extracomment>The mobile country code (MCC).</extracomment>
        <translation>Kod kraju:</translation>
    </message>
    <message>
        <source>Save all</source>
        <extracomment>Saves every country and operator to one file.</extracomment>
        <translation>Zapisz wszystko</translation>
    </message>
    <message>
        <source>Load all</source>
        <extracomment>Loads every country and operator from one file.</extracomment>
        <translation>Wczytaj wszystko</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>%1: %2

The code stays %3.</source>
        <extracomment>%1 names the code field (&quot;Country&apos;s code&quot; or &quot;Operator&apos;s code&quot;), %2 says why the typed code is refused, %3 is the code that is kept.</extracomment>
        <translation>%1: %2

Kod pozostaje bez zmian: %3.</translation>
    </message>
    <message>
        <source>Country&apos;s code</source>
        <translation>Kod kraju</translation>
    </message>
    <message>
        <source>Operator&apos;s code</source>
        <translation>Kod operatora</translation>
    </message>
    <message>
        <source>The operators were not saved.

%1</source>
        <translation>Operatorzy nie zostali zapisani.

%1</translation>
    </message>
    <message>
        <source>The operators were not loaded; they stay as they were.

%1</source>
        <translation>Operatorzy nie zostali wczytani; pozostają bez zmian.

%1</translation>
    </message>
    <message>
        <source>%1 cannot be stored in an operator&apos;s name and will be left out.</source>
        <extracomment>%1 lists the typed characters a name in the phone cannot hold.</extracomment>
        <translation>%1: nie można zapisać w nazwie operatora, zostanie pominięte.</translation>
    </message>
    <message>
        <source>%1 cannot be stored in a country&apos;s name and will be left out.</source>
        <extracomment>%1 lists the typed characters a name in the phone cannot hold.</extracomment>
        <translation>%1: nie można zapisać w nazwie kraju, zostanie pominięte.</translation>
    </message>
</context>
<context>
    <name>kestrix::RingtonesDialog</name>
    <message>
        <source>Ringtones</source>
        <translation>Dzwonki</translation>
    </message>
    <message>
        <source>Ringtone&apos;s info</source>
        <translation>Informacje o dzwonku</translation>
    </message>
    <message>
        <source>Ringtone&apos;s name:</source>
        <translation>Nazwa dzwonka:</translation>
    </message>
    <message>
        <source>ID:</source>
        <extracomment>The ringtone&apos;s number in the phone.</extracomment>
        <translation>Identyfikator:</translation>
    </message>
    <message>
        <source>Short name:</source>
        <extracomment>The ringtone&apos;s name of at most four characters.</extracomment>
        <translation>Krótka nazwa:</translation>
    </message>
    <message>
        <source>Type:</source>
        <extracomment>The kind of ringtone (which list of the phone it belongs to).</extracomment>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Length:</source>
        <extracomment>How long the ringtone plays.</extracomment>
        <translation>Długość:</translation>
    </message>
    <message>
        <source>Place:</source>
        <extracomment>Which area of the flash image holds the ringtone (PPM or MCU).</extracomment>
        <translation>Położenie:</translation>
    </message>
    <message>
        <source>Update</source>
        <extracomment>Reads the text box beside it into the ringtone.</extracomment>
        <translation>Aktualizuj</translation>
    </message>
    <message>
        <source>Tones:</source>
        <extracomment>The ringtone&apos;s notes as text, one note and its length per pair.</extracomment>
        <translation>Nuty:</translation>
    </message>
    <message>
        <source>Tones text</source>
        <translation>Tekst nut</translation>
    </message>
    <message>
        <source>Tones in Nokring format:</source>
        <translation>Nuty w formacie Nokring:</translation>
    </message>
    <message>
        <source>Nokring text</source>
        <translation>Tekst Nokring</translation>
    </message>
    <message>
        <source>Hex data:</source>
        <extracomment>The ringtone&apos;s bytes, as hexadecimal numbers.</extracomment>
        <translation>Dane szesnastkowe:</translation>
    </message>
    <message>
        <source>hex data</source>
        <translation>dane szesnastkowe</translation>
    </message>
    <message>
        <source>up</source>
        <extracomment>Moves the selected ringtone one place up the list.</extracomment>
        <translation>w górę</translation>
    </message>
    <message>
        <source>Moves the ringtone before its neighbour of the same type</source>
        <translation>Przesuwa dzwonek przed sąsiedni dzwonek tego samego typu</translation>
    </message>
    <message>
        <source>down</source>
        <extracomment>Moves the selected ringtone one place down the list.</extracomment>
        <translation>w dół</translation>
    </message>
    <message>
        <source>Moves the ringtone after its neighbour of the same type</source>
        <translation>Przesuwa dzwonek za sąsiedni dzwonek tego samego typu</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Odtwarzanie</translation>
    </message>
    <message>
        <source>Nothing to play</source>
        <translation>Nie ma czego odtworzyć</translation>
    </message>
    <message>
        <source>No sound output available</source>
        <translation>Brak dostępnego wyjścia dźwięku</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Loads a ringtone file into the selected ringtone.</extracomment>
        <translation>Wczytaj</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Zapisz jako...</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Zapisz wszystkie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>%1 has no Windows-1250 form and was read as &quot;?&quot;</source>
        <translation>%1 nie ma postaci w Windows-1250 i odczytano jako „?”</translation>
    </message>
    <message>
        <source>The ringtone was read with these changes:</source>
        <translation>Dzwonek odczytano z następującymi zmianami:</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation>
            <numerusform>... i jeszcze %n.</numerusform>
            <numerusform>... i jeszcze %n.</numerusform>
            <numerusform>... i jeszcze %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>The MIDI file holds only drums (channel %1). Which drum track should the ringtone play?</source>
        <translation>Plik MIDI zawiera tylko perkusję (kanał %1). Którą ścieżkę perkusji ma grać dzwonek?</translation>
    </message>
    <message>
        <source>The MIDI file holds more than one melody. Which one should the ringtone play?</source>
        <translation>Plik MIDI zawiera więcej niż jedną melodię. Którą ma grać dzwonek?</translation>
    </message>
    <message>
        <source>The bytes hold more than %1 notes.</source>
        <translation>Bajty zawierają więcej niż %1 nut.</translation>
    </message>
    <message>
        <source>The ringtone file could not be loaded; the ringtone stays as it was.

%1</source>
        <translation>Nie udało się wczytać pliku dzwonka; dzwonek pozostaje bez zmian.

%1</translation>
    </message>
    <message>
        <source>The ringtone file could not be written.

%1</source>
        <translation>Nie udało się zapisać pliku dzwonka.

%1</translation>
    </message>
    <message>
        <source>Error in ringtone data! Can&apos;t update!</source>
        <translation>Błąd w danych dzwonka! Nie można zaktualizować!</translation>
    </message>
    <message>
        <source>Error in Hex data! Can&apos;t update!</source>
        <translation>Błąd w danych szesnastkowych! Nie można zaktualizować!</translation>
    </message>
    <message>
        <source>1 ringtone file could not be written:</source>
        <translation>Nie udało się zapisać 1 pliku dzwonka:</translation>
    </message>
    <message numerus="yes">
        <source>%n ringtone files could not be written:</source>
        <translation>
            <numerusform>Nie udało się zapisać %n pliku dzwonka:</numerusform>
            <numerusform>Nie udało się zapisać %n plików dzwonków:</numerusform>
            <numerusform>Nie udało się zapisać %n plików dzwonków:</numerusform>
        </translation>
    </message>
    <message>
        <source>Ringtone</source>
        <translation>Dzwonek</translation>
    </message>
    <message>
        <source>Call tone</source>
        <translation>Sygnał połączenia</translation>
    </message>
    <message>
        <source>SMS(increasing vol.)</source>
        <translation>SMS (narastająca głośn.)</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Alarm clock1</source>
        <translation>Budzik1</translation>
    </message>
    <message>
        <source>You win!</source>
        <translation>Wygrana!</translation>
    </message>
    <message>
        <source>Game sound</source>
        <translation>Dźwięk gry</translation>
    </message>
    <message numerus="yes">
        <source>%1:%2, %n tones</source>
        <translation>
            <numerusform>%1:%2, %n nuta</numerusform>
            <numerusform>%1:%2, %n nuty</numerusform>
            <numerusform>%1:%2, %n nut</numerusform>
        </translation>
    </message>
    <message>
        <source>No WAV file was written for &quot;%1&quot;: the ringtone has no notes.</source>
        <translation>Dla „%1” nie zapisano pliku WAV: dzwonek nie ma nut.</translation>
    </message>
    <message>
        <source>%1 cannot be stored in a ringtone&apos;s name and will be left out.</source>
        <extracomment>%1 lists the typed characters a name in the phone cannot hold.</extracomment>
        <translation>%1: nie można zapisać w nazwie dzwonka, zostanie pominięte.</translation>
    </message>
    <message>
        <source>Applies the Tones text to the ringtone</source>
        <translation>Stosuje tekst nut do dzwonka</translation>
    </message>
    <message>
        <source>Applies the Nokring text to the ringtone</source>
        <translation>Stosuje tekst Nokring do dzwonka</translation>
    </message>
    <message>
        <source>Applies the hex data to the ringtone</source>
        <translation>Stosuje dane szesnastkowe do dzwonka</translation>
    </message>
    <message>
        <source>Track %1, channel %2: 1 note</source>
        <translation>Ścieżka %1, kanał %2: 1 nuta</translation>
    </message>
    <message numerus="yes">
        <source>Track %1, channel %2: %n notes</source>
        <translation>
            <numerusform>Ścieżka %1, kanał %2: %n nuta</numerusform>
            <numerusform>Ścieżka %1, kanał %2: %n nuty</numerusform>
            <numerusform>Ścieżka %1, kanał %2: %n nut</numerusform>
        </translation>
    </message>
    <message>
        <source>Track %1, channel %2 (drums): 1 note</source>
        <translation>Ścieżka %1, kanał %2 (perkusja): 1 nuta</translation>
    </message>
    <message numerus="yes">
        <source>Track %1, channel %2 (drums): %n notes</source>
        <translation>
            <numerusform>Ścieżka %1, kanał %2 (perkusja): %n nuta</numerusform>
            <numerusform>Ścieżka %1, kanał %2 (perkusja): %n nuty</numerusform>
            <numerusform>Ścieżka %1, kanał %2 (perkusja): %n nut</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <extracomment>Ends the list of files that could not be written.</extracomment>
        <translation>
            <numerusform>i jeszcze %n.</numerusform>
            <numerusform>i jeszcze %n.</numerusform>
            <numerusform>i jeszcze %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrix::SaveAllDialog</name>
    <message>
        <source>Folder and start of the file names</source>
        <translation>Katalog i początek nazw plików</translation>
    </message>
    <message>
        <source>Save all bitmap as..</source>
        <translation>Zapisz wszystkie bitmapy jako...</translation>
    </message>
    <message>
        <source>Each bitmap in a different file,
 in directory:</source>
        <extracomment>The line break and the space after it are part of the caption&apos;s look.</extracomment>
        <translation>Każda bitmapa w osobnym pliku,
 w katalogu:</translation>
    </message>
    <message>
        <source>All bitmap in one file (for easier editing)</source>
        <translation>Wszystkie bitmapy w jednym pliku (łatwiejsza edycja)</translation>
    </message>
</context>
<context>
    <name>kestrix::ScreenViewDialog</name>
    <message>
        <source>Animate</source>
        <translation>Animuj</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Uwaga</translation>
    </message>
    <message>
        <source>Phone&apos;s screen</source>
        <translation>Ekran telefonu</translation>
    </message>
    <message>
        <source>View phone&apos;s screen</source>
        <translation>Podgląd ekranu telefonu</translation>
    </message>
    <message>
        <source>Now there&apos;s no support for this mobile. If you move the icons there will be some scrambled pixel on the LCD!</source>
        <translation>Ten telefon nie jest jeszcze obsługiwany. Jeśli przesuniesz ikony, na wyświetlaczu pojawią się przypadkowe piksele!</translation>
    </message>
    <message>
        <source>Icon no.:</source>
        <extracomment>The icon&apos;s number in the list of icons shown on the screen.</extracomment>
        <translation>Ikona nr:</translation>
    </message>
    <message>
        <source>Icon&apos;s ID:</source>
        <extracomment>The number of the bitmap the icon shows.</extracomment>
        <translation>Numer bitmapy:</translation>
    </message>
    <message>
        <source>X position:</source>
        <translation>Pozycja X:</translation>
    </message>
    <message>
        <source>Y position:</source>
        <translation>Pozycja Y:</translation>
    </message>
    <message>
        <source>Animate:</source>
        <translation>Animacja:</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::ChangeXSizeDialog</name>
    <message>
        <source>Change X size?</source>
        <extracomment>Asked when a computer&apos;s font is imported: whether the characters take its widths.</extracomment>
        <translation>Zmienić rozmiar X?</translation>
    </message>
    <message>
        <source>Change chars&apos; X size</source>
        <translation>Zmień rozmiar X znaków</translation>
    </message>
    <message>
        <source>Don&apos;t change chars&apos; X size</source>
        <translation>Nie zmieniaj rozmiaru X znaków</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::FontGridView</name>
    <message>
        <source>Character&apos;s bitmap: left button sets a pixel, right button clears it</source>
        <translation>Bitmapa znaku: lewy przycisk stawia piksel, prawy go czyści</translation>
    </message>
    <message>
        <source>Ctrl+wheel or + and - zoom, 0 fits the character</source>
        <translation>Ctrl+kółko lub + i - powiększają, 0 dopasowuje znak</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::FontPreviewView</name>
    <message>
        <source>Preview of the character among its neighbours</source>
        <translation>Podgląd znaku wśród sąsiednich</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::FontsDialog</name>
    <message>
        <source>Drawing</source>
        <translation>Rysowanie</translation>
    </message>
    <message>
        <source>X Size</source>
        <translation>Rozmiar X</translation>
    </message>
    <message>
        <source>Load Fonts</source>
        <translation>Wczytaj czcionki</translation>
    </message>
    <message>
        <source>Import Font</source>
        <translation>Importuj czcionkę</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Czcionki</translation>
    </message>
    <message>
        <source>Font type information</source>
        <translation>Informacje o zestawie czcionek</translation>
    </message>
    <message>
        <source>Size:</source>
        <extracomment>The font set&apos;s size name (as &quot;Normal&quot; or &quot;Large&quot;), not a size in pixels.</extracomment>
        <translation>Rozmiar:</translation>
    </message>
    <message>
        <source>Weight:</source>
        <extracomment>The font set&apos;s weight name (as &quot;Bold&quot;): how heavy its strokes are.</extracomment>
        <translation>Grubość:</translation>
    </message>
    <message>
        <source>Font sets</source>
        <translation>Zestawy czcionek</translation>
    </message>
    <message>
        <source>Characters in font</source>
        <translation>Znaki w zestawie</translation>
    </message>
    <message>
        <source>Characters:</source>
        <extracomment>How many characters the font set holds.</extracomment>
        <translation>Znaków:</translation>
    </message>
    <message>
        <source>ID:</source>
        <extracomment>The character&apos;s code (hexadecimal, as 0041 for A).</extracomment>
        <translation>Kod:</translation>
    </message>
    <message>
        <source>Character&apos;s data</source>
        <translation>Dane znaku</translation>
    </message>
    <message>
        <source>Make the character wider</source>
        <translation>Poszerz znak</translation>
    </message>
    <message>
        <source>Make the character narrower</source>
        <translation>Zwęź znak</translation>
    </message>
    <message>
        <source>X Size:</source>
        <extracomment>The character&apos;s width in pixels.</extracomment>
        <translation>Rozmiar X:</translation>
    </message>
    <message>
        <source>Y Size:</source>
        <extracomment>The character&apos;s height in pixels.</extracomment>
        <translation>Rozmiar Y:</translation>
    </message>
    <message>
        <source>Character&apos;s bitmap</source>
        <translation>Bitmapa znaku</translation>
    </message>
    <message>
        <source>Save Fonts</source>
        <translation>Zapisz czcionki</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>X Size: %1</source>
        <extracomment>%1 is why the typed width was refused.</extracomment>
        <translation>Rozmiar X: %1</translation>
    </message>
    <message>
        <source>Select font to load</source>
        <translation>Wybierz czcionkę do wczytania</translation>
    </message>
    <message numerus="yes">
        <source>The chosen font is too tall for this font set: its characters are %n pixels high, and at most %1 fit. Nothing was imported.</source>
        <extracomment>%n: the chosen font&apos;s character height; %1: the most that fit (pixels too).</extracomment>
        <translation>
            <numerusform>Wybrana czcionka jest za wysoka dla tego zestawu czcionek: jej znaki mają %n piksel wysokości, a mieści się najwyżej %1. Nic nie zaimportowano.</numerusform>
            <numerusform>Wybrana czcionka jest za wysoka dla tego zestawu czcionek: jej znaki mają %n piksele wysokości, a mieści się najwyżej %1. Nic nie zaimportowano.</numerusform>
            <numerusform>Wybrana czcionka jest za wysoka dla tego zestawu czcionek: jej znaki mają %n pikseli wysokości, a mieści się najwyżej %1. Nic nie zaimportowano.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::LoadFontBmpDialog</name>
    <message>
        <source>Load Font from BMP as...</source>
        <translation>Wczytaj czcionkę z BMP jako...</translation>
    </message>
    <message>
        <source>X Size is original</source>
        <translation>Rozmiar X jest oryginalny</translation>
    </message>
    <message>
        <source>X Size changed.</source>
        <translation>Rozmiar X zmieniony.</translation>
    </message>
    <message>
        <source>Space between chars:</source>
        <extracomment>Pixels left empty between the characters of the picture.</extracomment>
        <translation>Odstęp między znakami:</translation>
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
    <message>
        <source>Flash files (%1)</source>
        <translation>Pliki flash (%1)</translation>
    </message>
    <message>
        <source>All files (%1)</source>
        <translation>Wszystkie pliki (%1)</translation>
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
<context>
    <name>kestrix::ui::SelectIdsDialog</name>
    <message>
        <source>Select IDs</source>
        <translation>Wybierz ID</translation>
    </message>
</context>
</TS>
