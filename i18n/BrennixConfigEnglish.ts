<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>main</name>
    <message>
        <source>Вход 1</source>
        <translation>Input 1</translation>
    </message>
    <message>
        <source>Вход 2</source>
        <translation>Input 2</translation>
    </message>
    <message>
        <source>Вход 3</source>
        <translation>Input 3</translation>
    </message>
    <message>
        <source>Загрузить профиль</source>
        <translation>Load profile</translation>
    </message>
    <message>
        <source>Импульсы</source>
        <translation>Impulses</translation>
    </message>
    <message>
        <source>Напряжение</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Ошибка!</source>
        <translation>Error!</translation>
    </message>
    <message>
        <source>Применить настройки</source>
        <translation>Accept settings</translation>
    </message>
    <message>
        <source>Режим конфигуратора: %1</source>
        <translation>Configurator mode: %1</translation>
    </message>
    <message>
        <source>Состояние</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Сохранить профиль</source>
        <translation>Save profile</translation>
    </message>
    <message>
        <source>Частота</source>
        <translation>Frequency</translation>
    </message>
</context>
<context>
    <name>PageService</name>
    <message>
        <source>Заводские настройки</source>
        <translation>Factory settings</translation>
    </message>
    <message>
        <source>Загрузить прошивку</source>
        <translation>Update firmware</translation>
    </message>
    <message>
        <source>Обновить прошивку</source>
        <translation>Update firmware</translation>
    </message>
    <message>
        <source>Сменить пароль</source>
        <translation>Change password</translation>
    </message>
</context>
<context>
    <name>PageSettings</name>
    <message>
        <source>ID трекера</source>
        <translation>ID tracker</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Пароль трекера</source>
        <translation>Tracker password</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Work mode</translation>
    </message>
</context>
<context>
    <name>Title</name>
    <message>
        <source>111</source>
        <translation>111</translation>
    </message>
</context>
<context>
    <name>Zelk0Menu</name>
    <message>
        <source>Подключение</source>
        <translation>Connection</translation>
    </message>
</context>
<context>
    <name>Zelk3Menu</name>
    <message>
        <source>Подключение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Настройки SIM</source>
        <translation>SIM</translation>
    </message>
    <message>
        <source>Трек</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Периферия</source>
        <translation>Periphery</translation>
    </message>
    <message>
        <source>Тревожная кнопка</source>
        <translation>Alarm button</translation>
    </message>
    <message>
        <source>Сообщения</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Роуминг</source>
        <translation>Roaming</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Work mode</translation>
    </message>
    <message>
        <source>Служебные</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Текущее состояние</source>
        <translation>Current state</translation>
    </message>
    <message>
        <source>Консоль</source>
        <translation>Console</translation>
    </message>
</context>
<context>
    <name>Zelk4Menu</name>
    <message>
        <source>Подключение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Настройки SIM</source>
        <translation>SIM</translation>
    </message>
    <message>
        <source>Трек</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Периферия</source>
        <translation>Periphery</translation>
    </message>
    <message>
        <source>Тревожная кнопка</source>
        <translation>Alarm button</translation>
    </message>
    <message>
        <source>Сообщения</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Роуминг</source>
        <translation>Roaming</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Work mode</translation>
    </message>
    <message>
        <source>Служебные</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Текущее состояние</source>
        <translation>Current state</translation>
    </message>
    <message>
        <source>Консоль</source>
        <translation>Console</translation>
    </message>
</context>
<context>
    <name>Zelk5Menu</name>
    <message>
        <source>Подключение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Настройки SIM</source>
        <translation>SIM</translation>
    </message>
    <message>
        <source>Трек</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>Тревожная кнопка</source>
        <translation>Alarm button</translation>
    </message>
    <message>
        <source>Сообщения</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Роуминг</source>
        <translation>Roaming</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Work mode</translation>
    </message>
    <message>
        <source>Служебные</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Текущее состояние</source>
        <translation>Current state</translation>
    </message>
    <message>
        <source>Консоль</source>
        <translation>Console</translation>
    </message>
</context>
<context>
    <name>PageConsole</name>
    <message>
        <source>Консоль трекера</source>
        <translation>Console</translation>
    </message>
</context>
<context>
    <name>PageState</name>
    <message>
        <source>В данном разделе представлена информация о текущем состоянии трекера</source>
        <translation>This section shows the current state of the tracker</translation>
    </message>
    <message>
        <source>Общее состояние</source>
        <translation>General state</translation>
    </message>
    <message>
        <source>Подключение</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Навигация</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Входы/Выходы</source>
        <translation>Inputs/Outputs</translation>
    </message>
    <message>
        <source>Цифровые датчики</source>
        <translation>Digital sensors</translation>
    </message>
    <message>
        <source>Данные с CAN-шины</source>
        <translation>CAN bus data</translation>
    </message>
</context>
<context>
    <name>State1Wire</name>
    <message>
        <source>Температура 1</source>
        <translation>Temperature 1</translation>
    </message>
    <message>
        <source>Температура 2</source>
        <translation>Temperature 2</translation>
    </message>
    <message>
        <source>Температура 3</source>
        <translation>Temperature 3</translation>
    </message>
    <message>
        <source>Температура 4</source>
        <translation>Temperature 4</translation>
    </message>
    <message>
        <source>Метка</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Текстовый формат</source>
        <translation>Text format</translation>
    </message>
    <message>
        <source>значение недоступно</source>
        <translation>value unavailable</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>℃</translation>
    </message>
</context>
<context>
    <name>StateCANLOG</name>
    <message>
        <source>Фрейм</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>StateCommon</name>
    <message>
        <source>Питание</source>
        <translation>Power supply</translation>
    </message>
    <message>
        <source>Аккумулятор</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>Зажигание</source>
        <translation>Ignition</translation>
    </message>
    <message>
        <source>Памяти занято</source>
        <translation>Memory used</translation>
    </message>
</context>
<context>
    <name>StateConnection</name>
    <message>
        <source>Сим карта</source>
        <translation>SIM card</translation>
    </message>
    <message>
        <source>Уровень GSM (0-31 ед.)</source>
        <translation>GSM level (0-31 units)</translation>
    </message>
    <message>
        <source>Сервер основной</source>
        <translation>Main server</translation>
    </message>
    <message>
        <source>Сервер доп.</source>
        <translation>Extra server</translation>
    </message>
    <message>
        <source>Сервер конфиг.</source>
        <translation>Configuration server</translation>
    </message>
</context>
<context>
    <name>StateDeviceOkError</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>StateDeviceOnOff</name>
    <message>
        <source>Вкл</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Выкл</source>
        <translation>Off</translation>
    </message>
</context>
<context>
    <name>StateDeviceServer</name>
    <message>
        <source>Связь не активна</source>
        <translation>Link inactive</translation>
    </message>
    <message>
        <source>Cвязь с сервером не установлена</source>
        <translation>No connection to the server</translation>
    </message>
    <message>
        <source>Получен IP</source>
        <translation>IP obtained</translation>
    </message>
    <message>
        <source>Соединяемся</source>
        <translation>Connecting</translation>
    </message>
    <message>
        <source>Ожидание сервера</source>
        <translation>Waiting for the server</translation>
    </message>
    <message>
        <source>Связь с сервером установлена</source>
        <translation>Connected to the server</translation>
    </message>
</context>
<context>
    <name>StateDeviceVoltage</name>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
</context>
<context>
    <name>StateIO</name>
    <message>
        <source>Выход 1</source>
        <translation>Output 1</translation>
    </message>
    <message>
        <source>Выход 2</source>
        <translation>Output 2</translation>
    </message>
</context>
<context>
    <name>StateLLS</name>
    <message>
        <source>Показания LLS 232</source>
        <translation>LLS 232 reading</translation>
    </message>
    <message>
        <source>Температура LLS 232</source>
        <translation>LLS 232 temperature</translation>
    </message>
    <message>
        <source>Показания LLS 1/
Влажность BLE 1</source>
        <translation>LLS 1 reading/
BLE 1 humidity</translation>
    </message>
    <message>
        <source>Показания LLS 2/
Влажность BLE 2</source>
        <translation>LLS 2 reading/
BLE 2 humidity</translation>
    </message>
    <message>
        <source>Показания LLS 3/
Влажность BLE 3</source>
        <translation>LLS 3 reading/
BLE 3 humidity</translation>
    </message>
    <message>
        <source>Показания LLS 4/
Влажность BLE 4</source>
        <translation>LLS 4 reading/
BLE 4 humidity</translation>
    </message>
    <message>
        <source>Температура LLS 1/
Температура BLE 1</source>
        <translation>LLS 1 temperature/
BLE 1 temperature</translation>
    </message>
    <message>
        <source>Температура LLS 2/
Температура BLE 2</source>
        <translation>LLS 2 temperature/
BLE 2 temperature</translation>
    </message>
    <message>
        <source>Температура LLS 3/
Температура BLE 3</source>
        <translation>LLS 3 temperature/
BLE 3 temperature</translation>
    </message>
    <message>
        <source>Температура LLS 4/
Температура BLE 4</source>
        <translation>LLS 4 temperature/
BLE 4 temperature</translation>
    </message>
    <message>
        <source>Битовая маска
состояний (sen1)</source>
        <translation>State
bit mask (sen1)</translation>
    </message>
    <message>
        <source>Освещеннность
BLE 1 (sen2)</source>
        <translation>Illuminance
BLE 1 (sen2)</translation>
    </message>
    <message>
        <source>Освещенность
BLE 2 (sen3)</source>
        <translation>Illuminance
BLE 2 (sen3)</translation>
    </message>
    <message>
        <source>Освещенность
BLE 3 (sen4)</source>
        <translation>Illuminance
BLE 3 (sen4)</translation>
    </message>
    <message>
        <source>Освещенность
BLE 4 (sen5)</source>
        <translation>Illuminance
BLE 4 (sen5)</translation>
    </message>
    <message>
        <source>Напряжение АКБ
BLE 1 (sen6)</source>
        <translation>Battery voltage
BLE 1 (sen6)</translation>
    </message>
    <message>
        <source>Напряжение АКБ
BLE 2 (sen7)</source>
        <translation>Battery voltage
BLE 2 (sen7)</translation>
    </message>
    <message>
        <source>Напряжение АКБ
BLE 3 (sen8)</source>
        <translation>Battery voltage
BLE 3 (sen8)</translation>
    </message>
    <message>
        <source>Напряжение АКБ
BLE 4 (sen9)</source>
        <translation>Battery voltage
BLE 4 (sen9)</translation>
    </message>
</context>
<context>
    <name>StateNavigation</name>
    <message>
        <source>Широта</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Долгота</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Скорость</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Курс</source>
        <translation>Course</translation>
    </message>
    <message>
        <source>Спутники</source>
        <translation>Satellites</translation>
    </message>
</context>
</TS>
