<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>kestrix::BitmapsDialog</name>
    <message>
        <source>X Size</source>
        <extracomment>The bitmap&apos;s width in pixels.</extracomment>
        <translation>Размер по X</translation>
    </message>
    <message>
        <source>Y Size</source>
        <extracomment>The bitmap&apos;s height in pixels.</extracomment>
        <translation>Размер по Y</translation>
    </message>
    <message>
        <source>Column under the mouse</source>
        <translation>Столбец под указателем</translation>
    </message>
    <message>
        <source>Row under the mouse</source>
        <translation>Строка под указателем</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Рисование</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>The bitmap was not saved.

%1</source>
        <translation>Картинка не сохранена.

%1</translation>
    </message>
    <message>
        <source>Load from BMP</source>
        <translation>Загрузить из BMP</translation>
    </message>
    <message>
        <source>The bitmaps were not saved.

%1</source>
        <translation>Картинки не сохранены.

%1</translation>
    </message>
    <message>
        <source>Load all</source>
        <translation>Загрузить все</translation>
    </message>
    <message>
        <source>No file named %1_bitmapNNN.bmp was found in %2; nothing was loaded.</source>
        <translation>В %2 нет ни одного файла с именем %1_bitmapNNN.bmp; ничего не загружено.</translation>
    </message>
    <message>
        <source>1 file could not be read and was skipped:</source>
        <translation>1 файл не удалось прочитать, он пропущен:</translation>
    </message>
    <message>
        <source>Bitmap&apos;s view</source>
        <translation>Вид картинки</translation>
    </message>
    <message>
        <source>Ctrl+wheel or + and - zoom, 0 fits the picture</source>
        <translation>Ctrl+колесо или + и - меняют масштаб, 0 вписывает картинку</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Предпросмотр</translation>
    </message>
    <message>
        <source>Menu bitmaps</source>
        <translation>Картинки меню</translation>
    </message>
    <message>
        <source>Bitmap&apos;s datas</source>
        <translation>Данные картинки</translation>
    </message>
    <message>
        <source>ID:</source>
        <extracomment>The bitmap&apos;s number in the image&apos;s table.</extracomment>
        <translation>Номер:</translation>
    </message>
    <message>
        <source>X Size:</source>
        <extracomment>The bitmap&apos;s width in pixels.</extracomment>
        <translation>Размер по X:</translation>
    </message>
    <message>
        <source>Y Size:</source>
        <extracomment>The bitmap&apos;s height in pixels.</extracomment>
        <translation>Размер по Y:</translation>
    </message>
    <message>
        <source>Pencil: set pixels, right button clears</source>
        <extracomment>The drawing tools&apos; tooltips.</extracomment>
        <translation>Карандаш: ставит точки, правая кнопка стирает</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>Dotted rectangle</source>
        <translation>Пунктирный прямоугольник</translation>
    </message>
    <message>
        <source>Save to BMP</source>
        <translation>Сохранить в BMP</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Сохранить все</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n bitmaps could not be saved:

%2</source>
        <extracomment>%1 of %n: how many of all the bitmaps failed; %2 lists why.</extracomment>
        <translation>
            <numerusform>Не удалось сохранить %1 из %n картинки:

%2</numerusform>
            <numerusform>Не удалось сохранить %1 из %n картинок:

%2</numerusform>
            <numerusform>Не удалось сохранить %1 из %n картинок:

%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files could not be read and were skipped:</source>
        <translation>
            <numerusform>%n файл не удалось прочитать, он пропущен:</numerusform>
            <numerusform>%n файла не удалось прочитать, они пропущены:</numerusform>
            <numerusform>%n файлов не удалось прочитать, они пропущены:</numerusform>
        </translation>
    </message>
    <message>
        <source>WARNING!!! This bitmap has the same data with an other.</source>
        <translation>ВНИМАНИЕ!!! У этой картинки те же данные, что и у другой.</translation>
    </message>
    <message>
        <source>No picture to draw: its table entry&apos;s picture address is 0</source>
        <translation>Рисовать нечего: адрес рисунка в записи таблицы равен 0</translation>
    </message>
    <message>
        <source>%1 × %2 pixels, %3 bytes of %4 bytes of room</source>
        <extracomment>Width × height in pixels, the picture&apos;s bytes, and the bytes the image has for it.</extracomment>
        <translation>%1 × %2 пикс., %3 байт из %4 байт места</translation>
    </message>
    <message>
        <source>%1 × %2 pixels, %3 bytes</source>
        <extracomment>Width × height in pixels, and the picture&apos;s bytes.</extracomment>
        <translation>%1 × %2 пикс., %3 байт</translation>
    </message>
</context>
<context>
    <name>kestrix::FileFormats</name>
    <message>
        <source>Bitmap files</source>
        <translation>Файлы картинок</translation>
    </message>
    <message>
        <source>BMP files</source>
        <translation>Файлы BMP</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Kestrix files</source>
        <translation>Файлы Kestrix</translation>
    </message>
    <message>
        <source>Kestrix file</source>
        <translation>Файл Kestrix</translation>
    </message>
    <message>
        <source>Nokring file</source>
        <translation>Файл Nokring</translation>
    </message>
    <message>
        <source>Ringtone file</source>
        <translation>Файл мелодии</translation>
    </message>
    <message>
        <source>Ringtone chunk file</source>
        <translation>Файл блока мелодии</translation>
    </message>
    <message>
        <source>Midi file</source>
        <translation>Файл MIDI</translation>
    </message>
    <message>
        <source>Wave file</source>
        <translation>Файл WAV</translation>
    </message>
    <message>
        <source>Language files</source>
        <translation>Файлы языков</translation>
    </message>
    <message>
        <source>PO files</source>
        <translation>Файлы PO</translation>
    </message>
</context>
<context>
    <name>kestrix::LanguagesDialog</name>
    <message>
        <source>Languages</source>
        <translation>Языки</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Дублировать</translation>
    </message>
    <message>
        <source>Duplicate the language</source>
        <translation>Создать копию языка</translation>
    </message>
    <message>
        <source>Del</source>
        <extracomment>Short for &quot;Delete&quot;: removes the selected language.</extracomment>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Delete the language</source>
        <translation>Удалить язык</translation>
    </message>
    <message>
        <source>Language&apos;s ID:</source>
        <translation>Идентификатор языка:</translation>
    </message>
    <message>
        <source>Texts</source>
        <translation>Тексты</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>The field that edits the selected text of the language.</extracomment>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Save language</source>
        <translation>Сохранить язык</translation>
    </message>
    <message>
        <source>Load language</source>
        <translation>Загрузить язык</translation>
    </message>
    <message>
        <source>Save langpack</source>
        <extracomment>Saves the whole language pack (every language) to a file.</extracomment>
        <translation>Сохранить языковой пакет</translation>
    </message>
    <message>
        <source>Load langpack</source>
        <translation>Загрузить языковой пакет</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Сохранить все</translation>
    </message>
    <message>
        <source>Export for translation...</source>
        <translation>Экспорт для перевода...</translation>
    </message>
    <message>
        <source>Import translation...</source>
        <translation>Импорт перевода...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Preview in the font set:</source>
        <translation>Просмотр в наборе шрифтов:</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <extracomment>The preview&apos;s magnification.</extracomment>
        <translation>Масштаб:</translation>
    </message>
    <message>
        <source>The text as the phone draws it</source>
        <translation>Текст так, как его рисует телефон</translation>
    </message>
    <message>
        <source>The image has no fonts to preview the text with.</source>
        <translation>Во флеш-образе нет шрифтов для просмотра текста.</translation>
    </message>
    <message>
        <source>Not in this font (drawn as boxes): %1</source>
        <translation>Нет в этом шрифте (показаны квадратами): %1</translation>
    </message>
    <message>
        <source>1 line runs past the %1 × %2 display.</source>
        <extracomment>%1 x %2: the display&apos;s width and height in pixels.</extracomment>
        <translation>1 строка выходит за пределы экрана %1 × %2.</translation>
    </message>
    <message>
        <source>Text %1 in the list of the language &quot;%2&quot; is %3 characters long in the phone&apos;s form; a text holds at most 255.</source>
        <translation>Длина текста %1 в списке языка «%2» в форме телефона — %3 симв.; текст вмещает не более 255.</translation>
    </message>
    <message>
        <source>The language was not saved.</source>
        <translation>Язык не сохранён.</translation>
    </message>
    <message>
        <source>The language was not loaded; the texts stay as they were.</source>
        <translation>Язык не загружен; тексты остались прежними.</translation>
    </message>
    <message>
        <source>The language pack was not saved.</source>
        <translation>Языковой пакет не сохранён.</translation>
    </message>
    <message>
        <source>The language pack was not loaded; the texts stay as they were.</source>
        <translation>Языковой пакет не загружен; тексты остались прежними.</translation>
    </message>
    <message>
        <source>The languages were not all saved.</source>
        <translation>Сохранены не все языки.</translation>
    </message>
    <message>
        <source>The texts were not exported.</source>
        <translation>Тексты не экспортированы.</translation>
    </message>
    <message>
        <source>The translation was not imported; the texts stay as they were.</source>
        <translation>Перевод не импортирован; тексты остались прежними.</translation>
    </message>
    <message>
        <source>Translation imported: %1.</source>
        <translation>Перевод импортирован: %1.</translation>
    </message>
    <message>
        <source>The texts need %1 bytes more than the image has free behind the PPM.</source>
        <translation>Текстам нужно на %1 байт больше, чем свободно во флеш-образе за PPM.</translation>
    </message>
    <message>
        <source>The texts do not fit into the image; shorten them before OK.</source>
        <translation>Тексты не помещаются во флеш-образ; сократите их, прежде чем нажать «ОК».</translation>
    </message>
    <message>
        <source>%1 cannot be stored for this language and will be left out.</source>
        <extracomment>%1 lists the typed characters the language has no form for.</extracomment>
        <translation>%1: нельзя сохранить для этого языка, будет пропущено.</translation>
    </message>
    <message numerus="yes">
        <source>Not in this font (drawn as boxes): %1 and %n more</source>
        <extracomment>%1 lists characters; %n counts the ones not listed.</extracomment>
        <translation>
            <numerusform>Нет в этом шрифте (показаны квадратами): %1 и ещё %n</numerusform>
            <numerusform>Нет в этом шрифте (показаны квадратами): %1 и ещё %n</numerusform>
            <numerusform>Нет в этом шрифте (показаны квадратами): %1 и ещё %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines run past the %1 × %2 display.</source>
        <translation>
            <numerusform>%n строка выходит за пределы экрана %1 × %2.</numerusform>
            <numerusform>%n строки выходят за пределы экрана %1 × %2.</numerusform>
            <numerusform>%n строк выходят за пределы экрана %1 × %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>This language&apos;s block takes %1 bytes; the texts do not fit: %2 bytes more than the image has free.</source>
        <translation>Блок этого языка занимает %1 байт; тексты не помещаются: на %2 байт больше, чем свободно во флеш-образе.</translation>
    </message>
    <message>
        <source>This language&apos;s block takes %1 bytes; %2 bytes are free behind the PPM.</source>
        <extracomment>PPM: the area of the flash image that holds the language data.</extracomment>
        <translation>Блок этого языка занимает %1 байт; за PPM свободно %2 байт.</translation>
    </message>
</context>
<context>
    <name>kestrix::OperatorsDialog</name>
    <message>
        <source>Operators</source>
        <translation>Операторы</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Страны</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Adds a country (or, in the operators&apos; group, an operator).</extracomment>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Add a country</source>
        <translation>Добавить страну</translation>
    </message>
    <message>
        <source>Del</source>
        <extracomment>Short for &quot;Delete&quot;: removes the selected country or operator.</extracomment>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Delete the country</source>
        <translation>Удалить страну</translation>
    </message>
    <message>
        <source>Operators in the country:</source>
        <translation>Операторы страны:</translation>
    </message>
    <message>
        <source>Operators in the country</source>
        <translation>Операторы страны</translation>
    </message>
    <message>
        <source>Add an operator</source>
        <translation>Добавить оператора</translation>
    </message>
    <message>
        <source>Delete the operator</source>
        <translation>Удалить оператора</translation>
    </message>
    <message>
        <source>Operator:</source>
        <extracomment>Labels the field with the network operator&apos;s name.</extracomment>
        <translation>Оператор:</translation>
    </message>
    <message>
        <source>Operator&apos;s code:</source>
        <extracomment>The network code (MNC) of the operator.</extracomment>
        <translation>Код оператора:</translation>
    </message>
    <message>
        <source>Country&apos;s data:</source>
        <translation>Данные страны:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Страна:</translation>
    </message>
    <message>
        <source>Country&apos;s code:</source>
        <extracomment>The mobile country code (MCC).</extracomment>
        <translation>Код страны:</translation>
    </message>
    <message>
        <source>Save all</source>
        <extracomment>Saves every country and operator to one file.</extracomment>
        <translation>Сохранить все</translation>
    </message>
    <message>
        <source>Load all</source>
        <extracomment>Loads every country and operator from one file.</extracomment>
        <translation>Загрузить все</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>%1: %2

The code stays %3.</source>
        <extracomment>%1 names the code field (&quot;Country&apos;s code&quot; or &quot;Operator&apos;s code&quot;), %2 says why the typed code is refused, %3 is the code that is kept.</extracomment>
        <translation>%1: %2

Код остаётся прежним: %3.</translation>
    </message>
    <message>
        <source>Country&apos;s code</source>
        <translation>Код страны</translation>
    </message>
    <message>
        <source>Operator&apos;s code</source>
        <translation>Код оператора</translation>
    </message>
    <message>
        <source>The operators were not saved.

%1</source>
        <translation>Операторы не сохранены.

%1</translation>
    </message>
    <message>
        <source>The operators were not loaded; they stay as they were.

%1</source>
        <translation>Операторы не загружены; они остались прежними.

%1</translation>
    </message>
    <message>
        <source>%1 cannot be stored in an operator&apos;s name and will be left out.</source>
        <extracomment>%1 lists the typed characters a name in the phone cannot hold.</extracomment>
        <translation>%1: нельзя сохранить в названии оператора, будет пропущено.</translation>
    </message>
    <message>
        <source>%1 cannot be stored in a country&apos;s name and will be left out.</source>
        <extracomment>%1 lists the typed characters a name in the phone cannot hold.</extracomment>
        <translation>%1: нельзя сохранить в названии страны, будет пропущено.</translation>
    </message>
</context>
<context>
    <name>kestrix::RingtonesDialog</name>
    <message>
        <source>Ringtones</source>
        <translation>Мелодии звонка</translation>
    </message>
    <message>
        <source>Ringtone&apos;s info</source>
        <translation>Сведения о мелодии</translation>
    </message>
    <message>
        <source>Ringtone&apos;s name:</source>
        <translation>Название мелодии:</translation>
    </message>
    <message>
        <source>ID:</source>
        <extracomment>The ringtone&apos;s number in the phone.</extracomment>
        <translation>Идентификатор:</translation>
    </message>
    <message>
        <source>Short name:</source>
        <extracomment>The ringtone&apos;s name of at most four characters.</extracomment>
        <translation>Краткое имя:</translation>
    </message>
    <message>
        <source>Type:</source>
        <extracomment>The kind of ringtone (which list of the phone it belongs to).</extracomment>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Length:</source>
        <extracomment>How long the ringtone plays.</extracomment>
        <translation>Длительность:</translation>
    </message>
    <message>
        <source>Place:</source>
        <extracomment>Which area of the flash image holds the ringtone (PPM or MCU).</extracomment>
        <translation>Расположение:</translation>
    </message>
    <message>
        <source>Update</source>
        <extracomment>Reads the text box beside it into the ringtone.</extracomment>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Tones:</source>
        <extracomment>The ringtone&apos;s notes as text, one note and its length per pair.</extracomment>
        <translation>Ноты:</translation>
    </message>
    <message>
        <source>Tones text</source>
        <translation>Текст нот</translation>
    </message>
    <message>
        <source>Tones in Nokring format:</source>
        <translation>Ноты в формате Nokring:</translation>
    </message>
    <message>
        <source>Nokring text</source>
        <translation>Текст Nokring</translation>
    </message>
    <message>
        <source>Hex data:</source>
        <extracomment>The ringtone&apos;s bytes, as hexadecimal numbers.</extracomment>
        <translation>Шестнадцатеричные данные:</translation>
    </message>
    <message>
        <source>hex data</source>
        <translation>шестнадцатеричные данные</translation>
    </message>
    <message>
        <source>up</source>
        <extracomment>Moves the selected ringtone one place up the list.</extracomment>
        <translation>вверх</translation>
    </message>
    <message>
        <source>Moves the ringtone before its neighbour of the same type</source>
        <translation>Перемещает мелодию перед соседней мелодией того же типа</translation>
    </message>
    <message>
        <source>down</source>
        <extracomment>Moves the selected ringtone one place down the list.</extracomment>
        <translation>вниз</translation>
    </message>
    <message>
        <source>Moves the ringtone after its neighbour of the same type</source>
        <translation>Перемещает мелодию после соседней мелодии того же типа</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Воспроизведение</translation>
    </message>
    <message>
        <source>Nothing to play</source>
        <translation>Нечего воспроизводить</translation>
    </message>
    <message>
        <source>No sound output available</source>
        <translation>Нет доступного вывода звука</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Loads a ringtone file into the selected ringtone.</extracomment>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Сохранить все</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>%1 has no Windows-1250 form and was read as &quot;?&quot;</source>
        <translation>%1: нет в кодировке Windows-1250, прочитано как «?»</translation>
    </message>
    <message>
        <source>The ringtone was read with these changes:</source>
        <translation>Мелодия прочитана со следующими изменениями:</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation>
            <numerusform>... и ещё %n.</numerusform>
            <numerusform>... и ещё %n.</numerusform>
            <numerusform>... и ещё %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>The MIDI file holds only drums (channel %1). Which drum track should the ringtone play?</source>
        <translation>В файле MIDI только ударные (канал %1). Какую дорожку ударных должна играть мелодия звонка?</translation>
    </message>
    <message>
        <source>The MIDI file holds more than one melody. Which one should the ringtone play?</source>
        <translation>В файле MIDI больше одной мелодии. Какую из них должна играть мелодия звонка?</translation>
    </message>
    <message>
        <source>The bytes hold more than %1 notes.</source>
        <translation>В байтах больше %1 нот.</translation>
    </message>
    <message>
        <source>The ringtone file could not be loaded; the ringtone stays as it was.

%1</source>
        <translation>Не удалось загрузить файл мелодии; мелодия осталась прежней.

%1</translation>
    </message>
    <message>
        <source>The ringtone file could not be written.

%1</source>
        <translation>Не удалось записать файл мелодии.

%1</translation>
    </message>
    <message>
        <source>Error in ringtone data! Can&apos;t update!</source>
        <translation>Ошибка в данных мелодии! Обновить нельзя!</translation>
    </message>
    <message>
        <source>Error in Hex data! Can&apos;t update!</source>
        <translation>Ошибка в шестнадцатеричных данных! Обновить нельзя!</translation>
    </message>
    <message>
        <source>1 ringtone file could not be written:</source>
        <translation>Не удалось записать 1 файл мелодии:</translation>
    </message>
    <message numerus="yes">
        <source>%n ringtone files could not be written:</source>
        <translation>
            <numerusform>Не удалось записать %n файл мелодий:</numerusform>
            <numerusform>Не удалось записать %n файла мелодий:</numerusform>
            <numerusform>Не удалось записать %n файлов мелодий:</numerusform>
        </translation>
    </message>
    <message>
        <source>Ringtone</source>
        <translation>Мелодия звонка</translation>
    </message>
    <message>
        <source>Call tone</source>
        <translation>Сигнал вызова</translation>
    </message>
    <message>
        <source>SMS(increasing vol.)</source>
        <translation>SMS (нарастающая громк.)</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Alarm clock1</source>
        <translation>Будильник1</translation>
    </message>
    <message>
        <source>You win!</source>
        <translation>Вы победили!</translation>
    </message>
    <message>
        <source>Game sound</source>
        <translation>Звук игры</translation>
    </message>
    <message numerus="yes">
        <source>%1:%2, %n tones</source>
        <translation>
            <numerusform>%1:%2, %n нота</numerusform>
            <numerusform>%1:%2, %n ноты</numerusform>
            <numerusform>%1:%2, %n нот</numerusform>
        </translation>
    </message>
    <message>
        <source>No WAV file was written for &quot;%1&quot;: the ringtone has no notes.</source>
        <translation>Для «%1» файл WAV не записан: в мелодии нет нот.</translation>
    </message>
    <message>
        <source>%1 cannot be stored in a ringtone&apos;s name and will be left out.</source>
        <extracomment>%1 lists the typed characters a name in the phone cannot hold.</extracomment>
        <translation>%1: нельзя сохранить в названии мелодии, будет пропущено.</translation>
    </message>
    <message>
        <source>Applies the Tones text to the ringtone</source>
        <translation>Применяет текст нот к мелодии</translation>
    </message>
    <message>
        <source>Applies the Nokring text to the ringtone</source>
        <translation>Применяет текст Nokring к мелодии</translation>
    </message>
    <message>
        <source>Applies the hex data to the ringtone</source>
        <translation>Применяет шестнадцатеричные данные к мелодии</translation>
    </message>
    <message>
        <source>Track %1, channel %2: 1 note</source>
        <translation>Дорожка %1, канал %2: 1 нота</translation>
    </message>
    <message numerus="yes">
        <source>Track %1, channel %2: %n notes</source>
        <translation>
            <numerusform>Дорожка %1, канал %2: %n нота</numerusform>
            <numerusform>Дорожка %1, канал %2: %n ноты</numerusform>
            <numerusform>Дорожка %1, канал %2: %n нот</numerusform>
        </translation>
    </message>
    <message>
        <source>Track %1, channel %2 (drums): 1 note</source>
        <translation>Дорожка %1, канал %2 (ударные): 1 нота</translation>
    </message>
    <message numerus="yes">
        <source>Track %1, channel %2 (drums): %n notes</source>
        <translation>
            <numerusform>Дорожка %1, канал %2 (ударные): %n нота</numerusform>
            <numerusform>Дорожка %1, канал %2 (ударные): %n ноты</numerusform>
            <numerusform>Дорожка %1, канал %2 (ударные): %n нот</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <extracomment>Ends the list of files that could not be written.</extracomment>
        <translation>
            <numerusform>и ещё %n.</numerusform>
            <numerusform>и ещё %n.</numerusform>
            <numerusform>и ещё %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrix::SaveAllDialog</name>
    <message>
        <source>Folder and start of the file names</source>
        <translation>Папка и начало имён файлов</translation>
    </message>
    <message>
        <source>Save all bitmap as..</source>
        <translation>Сохранить все картинки как...</translation>
    </message>
    <message>
        <source>Each bitmap in a different file,
 in directory:</source>
        <extracomment>The line break and the space after it are part of the caption&apos;s look.</extracomment>
        <translation>Каждая картинка в отдельном файле,
 в папке:</translation>
    </message>
    <message>
        <source>All bitmap in one file (for easier editing)</source>
        <translation>Все картинки в одном файле (удобнее редактировать)</translation>
    </message>
</context>
<context>
    <name>kestrix::ScreenViewDialog</name>
    <message>
        <source>Animate</source>
        <translation>Анимация</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <source>Phone&apos;s screen</source>
        <translation>Экран телефона</translation>
    </message>
    <message>
        <source>View phone&apos;s screen</source>
        <translation>Просмотр экрана телефона</translation>
    </message>
    <message>
        <source>Now there&apos;s no support for this mobile. If you move the icons there will be some scrambled pixel on the LCD!</source>
        <translation>Этот телефон пока не поддерживается. Если двигать значки, на экране появятся искажённые точки!</translation>
    </message>
    <message>
        <source>Icon no.:</source>
        <extracomment>The icon&apos;s number in the list of icons shown on the screen.</extracomment>
        <translation>Значок №:</translation>
    </message>
    <message>
        <source>Icon&apos;s ID:</source>
        <extracomment>The number of the bitmap the icon shows.</extracomment>
        <translation>Номер картинки:</translation>
    </message>
    <message>
        <source>X position:</source>
        <translation>Позиция X:</translation>
    </message>
    <message>
        <source>Y position:</source>
        <translation>Позиция Y:</translation>
    </message>
    <message>
        <source>Animate:</source>
        <translation>Анимация:</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::ChangeXSizeDialog</name>
    <message>
        <source>Change X size?</source>
        <extracomment>Asked when a computer&apos;s font is imported: whether the characters take its widths.</extracomment>
        <translation>Изменить размер по X?</translation>
    </message>
    <message>
        <source>Change chars&apos; X size</source>
        <translation>Изменить размер символов по X</translation>
    </message>
    <message>
        <source>Don&apos;t change chars&apos; X size</source>
        <translation>Не менять размер символов по X</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::FontGridView</name>
    <message>
        <source>Character&apos;s bitmap: left button sets a pixel, right button clears it</source>
        <translation>Точечный рисунок символа: левая кнопка ставит точку, правая стирает её</translation>
    </message>
    <message>
        <source>Ctrl+wheel or + and - zoom, 0 fits the character</source>
        <translation>Ctrl+колесо или + и - меняют масштаб, 0 вписывает символ</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::FontPreviewView</name>
    <message>
        <source>Preview of the character among its neighbours</source>
        <translation>Предпросмотр символа среди соседних</translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::FontsDialog</name>
    <message>
        <source>Drawing</source>
        <translation>Рисование</translation>
    </message>
    <message>
        <source>X Size</source>
        <translation>Размер по X</translation>
    </message>
    <message>
        <source>Load Fonts</source>
        <translation>Загрузить шрифты</translation>
    </message>
    <message>
        <source>Import Font</source>
        <translation>Импорт шрифта</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Шрифты</translation>
    </message>
    <message>
        <source>Font type information</source>
        <translation>Сведения о наборе шрифтов</translation>
    </message>
    <message>
        <source>Size:</source>
        <extracomment>The font set&apos;s size name (as &quot;Normal&quot; or &quot;Large&quot;), not a size in pixels.</extracomment>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>Weight:</source>
        <extracomment>The font set&apos;s weight name (as &quot;Bold&quot;): how heavy its strokes are.</extracomment>
        <translation>Насыщенность:</translation>
    </message>
    <message>
        <source>Font sets</source>
        <translation>Наборы шрифтов</translation>
    </message>
    <message>
        <source>Characters in font</source>
        <translation>Символы набора</translation>
    </message>
    <message>
        <source>Characters:</source>
        <extracomment>How many characters the font set holds.</extracomment>
        <translation>Символов:</translation>
    </message>
    <message>
        <source>ID:</source>
        <extracomment>The character&apos;s code (hexadecimal, as 0041 for A).</extracomment>
        <translation>Код:</translation>
    </message>
    <message>
        <source>Character&apos;s data</source>
        <translation>Данные символа</translation>
    </message>
    <message>
        <source>Make the character wider</source>
        <translation>Сделать символ шире</translation>
    </message>
    <message>
        <source>Make the character narrower</source>
        <translation>Сделать символ уже</translation>
    </message>
    <message>
        <source>X Size:</source>
        <extracomment>The character&apos;s width in pixels.</extracomment>
        <translation>Размер по X:</translation>
    </message>
    <message>
        <source>Y Size:</source>
        <extracomment>The character&apos;s height in pixels.</extracomment>
        <translation>Размер по Y:</translation>
    </message>
    <message>
        <source>Character&apos;s bitmap</source>
        <translation>Точечный рисунок символа</translation>
    </message>
    <message>
        <source>Save Fonts</source>
        <translation>Сохранить шрифты</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>X Size: %1</source>
        <extracomment>%1 is why the typed width was refused.</extracomment>
        <translation>Размер по X: %1</translation>
    </message>
    <message>
        <source>Select font to load</source>
        <translation>Выберите шрифт для загрузки</translation>
    </message>
    <message numerus="yes">
        <source>The chosen font is too tall for this font set: its characters are %n pixels high, and at most %1 fit. Nothing was imported.</source>
        <extracomment>%n: the chosen font&apos;s character height; %1: the most that fit (pixels too).</extracomment>
        <translation>
            <numerusform>Выбранный шрифт слишком высокий для этого набора шрифтов: его символы высотой %n пиксель, а помещается не больше %1. Ничего не импортировано.</numerusform>
            <numerusform>Выбранный шрифт слишком высокий для этого набора шрифтов: его символы высотой %n пикселя, а помещается не больше %1. Ничего не импортировано.</numerusform>
            <numerusform>Выбранный шрифт слишком высокий для этого набора шрифтов: его символы высотой %n пикселей, а помещается не больше %1. Ничего не импортировано.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrix::fonts::LoadFontBmpDialog</name>
    <message>
        <source>Load Font from BMP as...</source>
        <translation>Загрузить шрифт из BMP как...</translation>
    </message>
    <message>
        <source>X Size is original</source>
        <translation>Размер по X исходный</translation>
    </message>
    <message>
        <source>X Size changed.</source>
        <translation>Размер по X изменён.</translation>
    </message>
    <message>
        <source>Space between chars:</source>
        <extracomment>Pixels left empty between the characters of the picture.</extracomment>
        <translation>Промежуток между символами:</translation>
    </message>
</context>
<context>
    <name>kestrix::shell::AboutBox</name>
    <message>
        <source>About Kestrix</source>
        <translation>О программе Kestrix</translation>
    </message>
    <message>
        <source>Kestrix icon</source>
        <translation>Значок Kestrix</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Edits the flash images of classic Nokia phones: fonts, texts, ringtones, operator names and menu pictures.</source>
        <translation>Редактирует флеш-образы классических телефонов Nokia: шрифты, тексты, мелодии звонка, названия операторов и картинки меню.</translation>
    </message>
</context>
<context>
    <name>kestrix::shell::MainWindow</name>
    <message>
        <source>Flash file:</source>
        <translation>Флеш-файл:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save the edited image (Ctrl+S)</source>
        <translation>Сохранить изменённый флеш-образ (Ctrl+S)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Open a flash file (Ctrl+O)</source>
        <translation>Открыть флеш-файл (Ctrl+O)</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Версия:</translation>
    </message>
    <message>
        <source>Phone type:</source>
        <translation>Тип телефона:</translation>
    </message>
    <message>
        <source>SW-Type</source>
        <translation>Тип ПО</translation>
    </message>
    <message>
        <source>Release:</source>
        <translation>Выпуск:</translation>
    </message>
    <message>
        <source>Lang.:</source>
        <translation>Яз.:</translation>
    </message>
    <message>
        <source>MCU info</source>
        <extracomment>A screen reader&apos;s name of a field of the MCU group; %1 is the field&apos;s label, as &quot;Version&quot;</extracomment>
        <translation>Сведения о MCU</translation>
    </message>
    <message>
        <source>MCU&apos;s address in the file:</source>
        <translation>Адрес MCU в файле:</translation>
    </message>
    <message>
        <source>PPM info</source>
        <extracomment>A screen reader&apos;s name of a field of the PPM group; %1 is the field&apos;s label, as &quot;Version&quot;</extracomment>
        <translation>Сведения о PPM</translation>
    </message>
    <message>
        <source>PPM&apos;s address in the file:</source>
        <translation>Адрес PPM в файле:</translation>
    </message>
    <message>
        <source>The flash file could not be opened.

%1</source>
        <translation>Не удалось открыть флеш-файл.

%1</translation>
    </message>
    <message>
        <source>%1 does not look like a flash image of a supported phone: no MCU version text and no PPM area were found.</source>
        <translation>%1 не похож на флеш-образ поддерживаемого телефона: не найдены ни строка версии MCU, ни область PPM.</translation>
    </message>
    <message>
        <source>No editor of this kind is built into this program.</source>
        <translation>В эту программу не встроен такой редактор.</translation>
    </message>
    <message>
        <source>No PPM area was found in this file.</source>
        <translation>В этом файле не найдена область PPM.</translation>
    </message>
    <message>
        <source>No MCU version text was found in this file.</source>
        <translation>В этом файле не найдена строка версии MCU.</translation>
    </message>
    <message>
        <source>%1

The PPM fields stay empty and no PPM editor is offered for this file.</source>
        <translation>%1

Поля PPM остаются пустыми, и редакторы PPM для этого файла недоступны.</translation>
    </message>
    <message>
        <source>Its table could not be read from this file.</source>
        <translation>Не удалось прочитать его таблицу из этого файла.</translation>
    </message>
    <message>
        <source>The changes could not be written into the image.

%1

Change them and press OK again, or press Cancel to drop them.</source>
        <translation>Не удалось записать изменения во флеш-образ.

%1

Исправьте их и снова нажмите OK или нажмите «Отмена», чтобы отказаться от них.</translation>
    </message>
    <message>
        <source>The saved file would not pass a check of its check values.

%1

Save it anyway?</source>
        <translation>Сохранённый файл не пройдёт проверку контрольных сумм.

%1

Всё равно сохранить?</translation>
    </message>
    <message>
        <source>The flash file could not be saved.

%1</source>
        <translation>Не удалось сохранить флеш-файл.

%1</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Сохранено в %1</translation>
    </message>
    <message>
        <source>%1 has been changed.

Do you want to save the changes?</source>
        <translation>Файл %1 изменён.

Сохранить изменения?</translation>
    </message>
    <message>
        <source>Only the MCU area was found: this file has no PPM area, so Fonts, Languages, Ringtones and Operators are not available.</source>
        <translation>Найдена только область MCU: в этом файле нет области PPM, поэтому «Шрифты», «Языки», «Мелодии» и «Операторы» недоступны.</translation>
    </message>
    <message>
        <source>The PPM area is damaged, so Fonts, Languages, Ringtones and Operators are not available.</source>
        <translation>Область PPM повреждена, поэтому «Шрифты», «Языки», «Мелодии» и «Операторы» недоступны.</translation>
    </message>
    <message>
        <source>Only the PPM area was found: this file has no MCU version text, so Bitmaps and View screen are not available.</source>
        <translation>Найдена только область PPM: в этом файле нет строки версии MCU, поэтому «Картинки» и «Экран» недоступны.</translation>
    </message>
    <message>
        <source>A greyed button&apos;s tip tells why it is not available.</source>
        <translation>Подсказка неактивной кнопки объясняет, почему она недоступна.</translation>
    </message>
    <message>
        <source>Open a flash file first.</source>
        <translation>Сначала откройте флеш-файл.</translation>
    </message>
    <message>
        <source>Not available. %1</source>
        <translation>Недоступно. %1</translation>
    </message>
    <message>
        <source>%1 (start)</source>
        <extracomment>A screen reader&apos;s name of the field holding the first address of an area; %1 is &quot;MCU&apos;s address in the file&quot;</extracomment>
        <translation>%1 (начало)</translation>
    </message>
    <message>
        <source>%1 (end)</source>
        <extracomment>A screen reader&apos;s name of the field holding the last address of an area</extracomment>
        <translation>%1 (конец)</translation>
    </message>
    <message>
        <source>MCU %1</source>
        <translation>MCU: %1</translation>
    </message>
    <message>
        <source>PPM %1</source>
        <translation>PPM: %1</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>О п&amp;рограмме</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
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
            <numerusform>Свободно после PPM: %n байт</numerusform>
            <numerusform>Свободно после PPM: %n байта</numerusform>
            <numerusform>Свободно после PPM: %n байт</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Fonts</source>
        <translation>&amp;Шрифты</translation>
    </message>
    <message>
        <source>&amp;Ringtones</source>
        <translation>&amp;Мелодии</translation>
    </message>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Языки</translation>
    </message>
    <message>
        <source>&amp;Operators</source>
        <translation>&amp;Операторы</translation>
    </message>
    <message>
        <source>&amp;Bitmaps</source>
        <translation>&amp;Картинки</translation>
    </message>
    <message>
        <source>&amp;View screen</source>
        <translation>&amp;Экран</translation>
    </message>
    <message>
        <source>Kestrix can&apos;&apos;t calculate PPM CRC! You have to correct it!</source>
        <translation>Kestrix не может вычислить CRC области PPM! Исправьте её самостоятельно!</translation>
    </message>
</context>
<context>
    <name>kestrix::ui</name>
    <message>
        <source>Discard the changes made in this dialog?</source>
        <translation>Отменить изменения, сделанные в этом окне?</translation>
    </message>
    <message>
        <source>Keep editing</source>
        <translation>Продолжить правку</translation>
    </message>
    <message>
        <source>Flash files (%1)</source>
        <translation>Флеш-файлы (%1)</translation>
    </message>
    <message>
        <source>All files (%1)</source>
        <translation>Все файлы (%1)</translation>
    </message>
</context>
<context>
    <name>kestrix::ui::LeftOutNote</name>
    <message>
        <source>%1 cannot be stored %2 and will be left out.</source>
        <extracomment>%1 is a list of characters, %2 tells where, as &quot;in an operator&apos;s name&quot;</extracomment>
        <translation>%1 невозможно сохранить %2, эти символы будут пропущены.</translation>
    </message>
</context>
<context>
    <name>kestrix::ui::SelectIdsDialog</name>
    <message>
        <source>Select IDs</source>
        <translation>Выбор ID</translation>
    </message>
</context>
</TS>
