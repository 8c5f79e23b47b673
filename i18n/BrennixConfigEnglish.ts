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
    <name>PageConnetion</name>
    <message>
        <source>IP-адрес иди DNS</source>
        <translation>IP address or DNS</translation>
    </message>
    <message>
        <source>IP-адрес или DNS</source>
        <translation>IP address or DNS</translation>
    </message>
    <message>
        <source>В данном разделе представлены настройки адресов систем мониторинга,
а также интервалов накопления данных при передаче</source>
        <translation>This section holds the addresses of the monitoring systems
and the intervals over which data is gathered before it is sent</translation>
    </message>
    <message>
        <source>Второй сервер</source>
        <translation>Second server</translation>
    </message>
    <message>
        <source>Выключен</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Другая</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Дублирование информации на второй сервер</source>
        <translation>Duplicating data to a second server</translation>
    </message>
    <message>
        <source>Интервал подключения трекера к WEB-конфигуратору , (мин.)</source>
        <translation>Interval of the tracker&apos;s connection to the web configurator, (min)</translation>
    </message>
    <message>
        <source>Макс. задержка передачи данных на второй
 сервер , (x10 сек.)</source>
        <translation>Max. delay of sending data to the second
 server, (x10 s)</translation>
    </message>
    <message>
        <source>Макс. задержка передачи данных на основной
 сервер , (x10 сек.)</source>
        <translation>Max. delay of sending data to the main
 server, (x10 s)</translation>
    </message>
    <message>
        <source>Не дублировать</source>
        <translation>Do not duplicate</translation>
    </message>
    <message>
        <source>Омникомм Онлайн</source>
        <translation>Omnicomm Online</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Система мониторинга</source>
        <translation>Monitoring system</translation>
    </message>
    <message>
        <source>Тип протокола</source>
        <translation>Protocol type</translation>
    </message>
</context>
<context>
    <name>PageRoaming</name>
    <message>
        <source>В данном разделе представлены настройки
работы трекера в роуминге</source>
        <translation>This section holds how the tracker
works while roaming</translation>
    </message>
    <message>
        <source>Запрешен</source>
        <translation>Forbidden</translation>
    </message>
    <message>
        <source>Интервал генерации данных
в режиме стоянки, (сек.)</source>
        <translation>Interval of data generation
while parked, (s)</translation>
    </message>
    <message>
        <source>Максимальная задержка передачи
 данных в роуминге, (х10 сек.)</source>
        <translation>Maximum delay of sending
 data while roaming, (x10 s)</translation>
    </message>
    <message>
        <source>Максимальный интервал генерации
данных в движении, (сек.)</source>
        <translation>Maximum interval of data
generation while moving, (s)</translation>
    </message>
    <message>
        <source>Минимальный интервал генерации
данных в движении, (сек.)</source>
        <translation>Minimum interval of data
generation while moving, (s)</translation>
    </message>
    <message>
        <source>Разрешен</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>Разрешен на SIM-1</source>
        <translation>Allowed on SIM-1</translation>
    </message>
    <message>
        <source>Разрешен на SIM-2</source>
        <translation>Allowed on SIM-2</translation>
    </message>
    <message>
        <source>Разрешен на обеих
сим-картах</source>
        <translation>Allowed on both
SIM cards</translation>
    </message>
    <message>
        <source>Разрешение на работу в роуминге</source>
        <translation>Permission to work while roaming</translation>
    </message>
</context>
<context>
    <name>PageSim</name>
    <message>
        <source>SIM-1</source>
        <translation>SIM-1</translation>
    </message>
    <message>
        <source>SIM-2</source>
        <translation>SIM-2</translation>
    </message>
    <message>
        <source>В данном разделе представлены настройки используемых сим-карт</source>
        <translation>This section holds the settings of the SIM cards in use</translation>
    </message>
    <message>
        <source>Другая</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Оператор</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
</context>
<context>
    <name>PageTrack</name>
    <message>
        <source>
События, используемые для
генерации внеочередного сообщения.</source>
        <translation>
Events that make the tracker
send an extra message.</translation>
    </message>
    <message>
        <source>В данном разделе представлены настройки частоты генерации точек пути</source>
        <translation>This section holds how often track points are generated</translation>
    </message>
    <message>
        <source>Изменение вектора движения, (град.)</source>
        <translation>Change of heading, (deg.)</translation>
    </message>
    <message>
        <source>Изменение скорости
при котором формируется событие, (км/ч.)</source>
        <translation>Change of speed
that makes an event, (km/h)</translation>
    </message>
    <message>
        <source>Максимальный интервал генерации
точек в движении, (сек.)</source>
        <translation>Maximum interval between
points while moving, (s)</translation>
    </message>
    <message>
        <source>Максимальный интервал генерации
точек в режиме стоянки, (сек.)</source>
        <translation>Maximum interval between
points while parked, (s)</translation>
    </message>
    <message>
        <source>Максимальный порог скорости
для перехода в режим стоянки, (x0.1 км/ч.)</source>
        <translation>Maximum speed threshold
for switching to parking, (x0.1 km/h)</translation>
    </message>
    <message>
        <source>Минимальный интервал генерации
точек в движении, (сек.)</source>
        <translation>Minimum interval between
points while moving, (s)</translation>
    </message>
    <message>
        <source>Минимальный интервал генерации
точек в режиме стоянки, (сек.)</source>
        <translation>Minimum interval between
points while parked, (s)</translation>
    </message>
    <message>
        <source>Минимальный порог скорости
для перехода в режим движения (x0.1 км/ч.)</source>
        <translation>Minimum speed threshold
for switching to moving (x0.1 km/h)</translation>
    </message>
    <message>
        <source>Перемещение трекера,
при котором фиксируется событие, (м.)</source>
        <translation>Tracker displacement
that records an event, (m)</translation>
    </message>
    <message>
        <source>Скорость, при которой фиксируется
событие о нарушении скоростного режима (км/ч)</source>
        <translation>Speed at which a speeding
event is recorded (km/h)</translation>
    </message>
    <message>
        <source>Скорость, при которой формируется событие
о нормализации скоростного режима (км/ч)</source>
        <translation>Speed at which an event of
speed back to normal is made (km/h)</translation>
    </message>
</context>
<context>
    <name>PageWorkMode</name>
    <message>
        <source>В данном разделе представлены настройки
режима стоянки и работы от АКБ</source>
        <translation>This section holds the settings of
parking mode and battery operation</translation>
    </message>
    <message>
        <source>Изменение угла датчика наклона, при котором
происходит пробуждение трекера (град)</source>
        <translation>Tilt angle change that
wakes the tracker up (deg.)</translation>
    </message>
    <message>
        <source>Интервал времени фиксации стоянки, (сек.)</source>
        <translation>Time to detect parking, (s)</translation>
    </message>
    <message>
        <source>Интервал работы трекера при появлении сигнала
от датчика движения или наклона (x10сек)</source>
        <translation>Work interval after a signal
from the motion or tilt sensor (x10 s)</translation>
    </message>
    <message>
        <source>Использование акселерометра
для опредления движения/остановки</source>
        <translation>Use of the accelerometer
to detect moving/parking</translation>
    </message>
    <message>
        <source>Использование датчика зажигания 
для определения движения/остановки</source>
        <translation>Use of the ignition sensor 
to detect moving/parking</translation>
    </message>
    <message>
        <source>Используется</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>Используется для
фиксации режима 
стоянки</source>
        <translation>Used to
detect 
parking</translation>
    </message>
    <message>
        <source>Используется для
фиксации режима 
стоянки и движения</source>
        <translation>Used to
detect 
parking and moving</translation>
    </message>
    <message>
        <source>Не используется</source>
        <translation>Not used</translation>
    </message>
    <message>
        <source>Переходить в режим
энергосбережения</source>
        <translation>Switch to
power saving</translation>
    </message>
    <message>
        <source>Переходить в режим
энергосбережения с учетом
данных от датчика движения</source>
        <translation>Switch to
power saving, taking
the motion sensor into account</translation>
    </message>
    <message>
        <source>Переходить в режим
энергосбережения с учетом
данных от датчика движения
и датчика наклона</source>
        <translation>Switch to
power saving, taking
the motion sensor
and the tilt sensor into account</translation>
    </message>
    <message>
        <source>Периодичность пробуждения при питании
от внутренней АКБ, (х10мин)</source>
        <translation>Wake-up period on the
internal battery, (x10 min)</translation>
    </message>
    <message>
        <source>Периодичность пробуждения при питании от внутренней АКБ
  с критически низким уровнем напряжения, (x60мин)</source>
        <translation>Wake-up period on an internal battery
  with critically low voltage, (x60 min)</translation>
    </message>
    <message>
        <source>Пороговый уровень акселерометра</source>
        <translation>Accelerometer threshold</translation>
    </message>
    <message>
        <source>Продолжать работать
в активном режиме</source>
        <translation>Keep working
in active mode</translation>
    </message>
    <message>
        <source>Режим работы при питании
от внутренней АКБ</source>
        <translation>Operation mode on the
internal battery</translation>
    </message>
    <message>
        <source>Режим стоянки/движения
определяется 
исключительно
датчиком зажигания</source>
        <translation>Parking/moving
is detected 
by the ignition
sensor only</translation>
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
<context>
    <name>PageAlarm</name>
    <message>
        <source>В данном разделе представлены настройки формирования сообщений тревоги</source>
        <translation>This section holds the settings of the alarm messages</translation>
    </message>
    <message>
        <source>Выкл</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>СМС сообщение</source>
        <translation>SMS message</translation>
    </message>
    <message>
        <source>Сообщение на сервер</source>
        <translation>Message to the server</translation>
    </message>
    <message>
        <source>СМС и сообщение на сервер</source>
        <translation>SMS and message to the server</translation>
    </message>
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
        <source>Действие</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Тревожный номер</source>
        <translation>Alarm phone number</translation>
    </message>
    <message>
        <source>+7 ()</source>
        <translation>+7 ()</translation>
    </message>
    <message>
        <source>Вход для подключения
тревожной кнопки</source>
        <translation>Input the alarm button
is connected to</translation>
    </message>
    <message>
        <source>Громкость динамика</source>
        <translation>Speaker volume</translation>
    </message>
</context>
<context>
    <name>PageMessages</name>
    <message>
        <source>Выберите даннные, которые будут отправляться трекером
на сервер мониторинга</source>
        <translation>Choose the data the tracker will send
to the monitoring server</translation>
    </message>
    <message>
        <source>Основные параметры</source>
        <translation>Main parameters</translation>
    </message>
    <message>
        <source>Питание, В</source>
        <translation>Power supply, V</translation>
    </message>
    <message>
        <source>Датчик зажигания</source>
        <translation>Ignition sensor</translation>
    </message>
    <message>
        <source>Встроенный аккумулятор</source>
        <translation>Built-in battery</translation>
    </message>
    <message>
        <source>Резервный аккумулятор, В </source>
        <translation>Backup battery, V </translation>
    </message>
    <message>
        <source>Датчик движения</source>
        <translation>Motion sensor</translation>
    </message>
    <message>
        <source>Высота, м</source>
        <translation>Altitude, m</translation>
    </message>
    <message>
        <source>Одометр, м</source>
        <translation>Odometer, m</translation>
    </message>
    <message>
        <source>Минимальный уровень 
GPS-сигнала (snr_min)</source>
        <translation>Minimum level 
of the GPS signal (snr_min)</translation>
    </message>
    <message>
        <source>Максимальный уровень 
GPS-сигнала (snr_max)</source>
        <translation>Maximum level 
of the GPS signal (snr_max)</translation>
    </message>
    <message>
        <source>Параметры универсальных входов и управляемых выходов</source>
        <translation>Universal inputs and controlled outputs</translation>
    </message>
    <message>
        <source>Состояние цифровых входов</source>
        <translation>State of the digital inputs</translation>
    </message>
    <message>
        <source>Параметры цифровых датчиков</source>
        <translation>Digital sensors</translation>
    </message>
    <message>
        <source>Температура LLS1 (RS485)/
Температура BLE-датчика 1</source>
        <translation>Temperature of LLS1 (RS485)/
Temperature of BLE sensor 1</translation>
    </message>
    <message>
        <source>Уровень LLS1 (RS485)/
Влажность BLE-датчика 1</source>
        <translation>Level of LLS1 (RS485)/
Humidity of BLE sensor 1</translation>
    </message>
    <message>
        <source>Температура LLS2 (RS485)/
Температура BLE-датчика 2</source>
        <translation>Temperature of LLS2 (RS485)/
Temperature of BLE sensor 2</translation>
    </message>
    <message>
        <source>Уровень LLS2 (RS485)/
Влажность BLE-датчика 2</source>
        <translation>Level of LLS2 (RS485)/
Humidity of BLE sensor 2</translation>
    </message>
    <message>
        <source>Температура LLS3 (RS485)/
Температура BLE-датчика 3</source>
        <translation>Temperature of LLS3 (RS485)/
Temperature of BLE sensor 3</translation>
    </message>
    <message>
        <source>Уровень LLS3 (RS485)/
Влажность BLE-датчика 3</source>
        <translation>Level of LLS3 (RS485)/
Humidity of BLE sensor 3</translation>
    </message>
    <message>
        <source>Температура LLS4 (RS485)/
Температура BLE-датчика 4</source>
        <translation>Temperature of LLS4 (RS485)/
Temperature of BLE sensor 4</translation>
    </message>
    <message>
        <source>Уровень LLS4 (RS485)/
Влажность BLE-датчика 4</source>
        <translation>Level of LLS4 (RS485)/
Humidity of BLE sensor 4</translation>
    </message>
    <message>
        <source>Температура ДУТ RS232</source>
        <translation>Temperature of the RS232 fuel sensor</translation>
    </message>
    <message>
        <source>Уровень ДУТ RS232</source>
        <translation>Level of the RS232 fuel sensor</translation>
    </message>
    <message>
        <source>Битовая маска состояний
BLE-датчиков (sen1)</source>
        <translation>State bit mask
of the BLE sensors (sen1)</translation>
    </message>
    <message>
        <source>Освещенность/угол наклона
BLE-датчика 1 (sen2)</source>
        <translation>Illumination/tilt angle
of BLE sensor 1 (sen2)</translation>
    </message>
    <message>
        <source>Напряжение батареи
BLE-датчика 1 (sen6)</source>
        <translation>Battery voltage
of BLE sensor 1 (sen6)</translation>
    </message>
    <message>
        <source>Освещенность/угол наклона
BLE-датчика 2 (sen3)</source>
        <translation>Illumination/tilt angle
of BLE sensor 2 (sen3)</translation>
    </message>
    <message>
        <source>Напряжение батареи
BLE-датчика 2 (sen7)</source>
        <translation>Battery voltage
of BLE sensor 2 (sen7)</translation>
    </message>
    <message>
        <source>Освещенность/угол наклона
BLE-датчика 3 (sen4)</source>
        <translation>Illumination/tilt angle
of BLE sensor 3 (sen4)</translation>
    </message>
    <message>
        <source>Напряжение батареи
BLE-датчика 3 (sen8)</source>
        <translation>Battery voltage
of BLE sensor 3 (sen8)</translation>
    </message>
    <message>
        <source>Освещенность/угол наклона
BLE-датчика 4 (sen5)</source>
        <translation>Illumination/tilt angle
of BLE sensor 4 (sen5)</translation>
    </message>
    <message>
        <source>Напряжение батареи
BLE-датчика 4 (sen9)</source>
        <translation>Battery voltage
of BLE sensor 4 (sen9)</translation>
    </message>
    <message>
        <source>Сообщения датчиков 1-Wire</source>
        <translation>1-Wire sensor messages</translation>
    </message>
    <message>
        <source>Температура датчика 1</source>
        <translation>Temperature of sensor 1</translation>
    </message>
    <message>
        <source>Температура датчика 2</source>
        <translation>Temperature of sensor 2</translation>
    </message>
    <message>
        <source>Температура датчика 3</source>
        <translation>Temperature of sensor 3</translation>
    </message>
    <message>
        <source>Температура датчика 4</source>
        <translation>Temperature of sensor 4</translation>
    </message>
    <message>
        <source>ID метки/ключа</source>
        <translation>Tag/key ID</translation>
    </message>
    <message>
        <source>Сообщения акселерометра</source>
        <translation>Accelerometer messages</translation>
    </message>
    <message>
        <source>Данные по оси X</source>
        <translation>X axis data</translation>
    </message>
    <message>
        <source>Данные по оси Y</source>
        <translation>Y axis data</translation>
    </message>
    <message>
        <source>Данные по оси Z</source>
        <translation>Z axis data</translation>
    </message>
    <message>
        <source>Сообщения GSM модема</source>
        <translation>GSM modem messages</translation>
    </message>
    <message>
        <source>IMEI модема</source>
        <translation>Modem IMEI</translation>
    </message>
    <message>
        <source>Имя оператора</source>
        <translation>Operator name</translation>
    </message>
    <message>
        <source>Iccid СИМ карты</source>
        <translation>SIM card ICCID</translation>
    </message>
    <message>
        <source>Уровень GSM сигнала</source>
        <translation>GSM signal level</translation>
    </message>
    <message>
        <source>Сообщения Can-Log</source>
        <translation>Can-Log messages</translation>
    </message>
    <message>
        <source>Фрейм %1</source>
        <translation>Frame %1</translation>
    </message>
    <message>
        <source>Сообщения Can шины</source>
        <translation>CAN bus messages</translation>
    </message>
    <message>
        <source>Израсходовано топлива, x0,5л</source>
        <translation>Fuel used, x0.5 l</translation>
    </message>
    <message>
        <source>Уровень топлива, x0,4%</source>
        <translation>Fuel level, x0.4%</translation>
    </message>
    <message>
        <source>Обороты двигателя, об/мин</source>
        <translation>Engine speed, rpm</translation>
    </message>
    <message>
        <source>Моточасы двигателя, х0.05ч</source>
        <translation>Engine hours, x0.05 h</translation>
    </message>
    <message>
        <source>Пройденное расстояние, м</source>
        <translation>Distance travelled, m</translation>
    </message>
    <message>
        <source>Температура ОЖ, С</source>
        <translation>Coolant temperature, C</translation>
    </message>
    <message>
        <source>Забортная температура, С</source>
        <translation>Outside temperature, C</translation>
    </message>
    <message>
        <source>Мгновенный расход, х0,05л/ч</source>
        <translation>Momentary consumption, x0.05 l/h</translation>
    </message>
    <message>
        <source>Израсходовано топлива, л</source>
        <translation>Fuel used, l</translation>
    </message>
    <message>
        <source>Скорость. x0,25км/ч</source>
        <translation>Speed, x0.25 km/h</translation>
    </message>
    <message>
        <source>Нагрузка на двигатель, %</source>
        <translation>Engine load, %</translation>
    </message>
    <message>
        <source>Масса оси, кг</source>
        <translation>Axle weight, kg</translation>
    </message>
    <message>
        <source>Расстояние до ТО, км</source>
        <translation>Distance to service, km</translation>
    </message>
    <message>
        <source>Вес ТС, кг</source>
        <translation>Vehicle weight, kg</translation>
    </message>
    <message>
        <source>Сообщения Sen</source>
        <translation>Sen messages</translation>
    </message>
</context>
<context>
    <name>PagePeriph</name>
    <message>
        <source>В данном разделе представлены настройки, определяющие
взаимодействие трекера с внешними датчиками</source>
        <translation>This section holds the settings that define
how the tracker works with external sensors</translation>
    </message>
    <message>
        <source>Датчики RS-485 и Bluetooth</source>
        <translation>RS-485 and Bluetooth sensors</translation>
    </message>
    <message>
        <source>RS232</source>
        <translation>RS232</translation>
    </message>
    <message>
        <source>Сглаживание данных</source>
        <translation>Data smoothing</translation>
    </message>
    <message>
        <source>Датчик зажигания</source>
        <translation>Ignition sensor</translation>
    </message>
    <message>
        <source>Входы/Выходы</source>
        <translation>Inputs/Outputs</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>CAN</source>
        <translation>CAN</translation>
    </message>
    <message>
        <source>SD-Box</source>
        <translation>SD-Box</translation>
    </message>
</context>
<context>
    <name>PeriphDriver</name>
    <message>
        <source>ДУТ</source>
        <translation>Fuel level sensor</translation>
    </message>
    <message>
        <source>NMEA</source>
        <translation>NMEA</translation>
    </message>
    <message>
        <source>Тип используемого драйвера
интерфейса R</source>
        <translation>Driver type used
by interface R</translation>
    </message>
    <message>
        <source>Идентификатор датчика 1</source>
        <translation>Sensor 1 ID</translation>
    </message>
    <message>
        <source>Идентификатор датчика 2</source>
        <translation>Sensor 2 ID</translation>
    </message>
    <message>
        <source>Идентификатор датчика 3</source>
        <translation>Sensor 3 ID</translation>
    </message>
    <message>
        <source>Идентификатор датчика 4</source>
        <translation>Sensor 4 ID</translation>
    </message>
</context>
<context>
    <name>PeriphIGN</name>
    <message>
        <source>Напряжение питания</source>
        <translation>Supply voltage</translation>
    </message>
    <message>
        <source>Напряжение входа DIN</source>
        <translation>DIN input voltage</translation>
    </message>
    <message>
        <source>Напряжение входа 1-Wire</source>
        <translation>1-Wire input voltage</translation>
    </message>
    <message>
        <source>Напряжение входа 1</source>
        <translation>Input 1 voltage</translation>
    </message>
    <message>
        <source>Напряжение входа 2</source>
        <translation>Input 2 voltage</translation>
    </message>
    <message>
        <source>Напряжение входа 3</source>
        <translation>Input 3 voltage</translation>
    </message>
    <message>
        <source>Тип бортовой сети</source>
        <translation>On-board network</translation>
    </message>
    <message>
        <source>12 В</source>
        <translation>12 V</translation>
    </message>
    <message>
        <source>24 В</source>
        <translation>24 V</translation>
    </message>
    <message>
        <source>Ручная настройка</source>
        <translation>Manual setting</translation>
    </message>
    <message>
        <source>Напряжение, соответствующее
сильному разряду АКБ, (x10 мВ)</source>
        <translation>Voltage of a deeply
discharged battery, (x10 mV)</translation>
    </message>
    <message>
        <source>Напряжение, соответствующее
включенному зажиганию , (x10 мВ)</source>
        <translation>Voltage of
ignition on , (x10 mV)</translation>
    </message>
    <message>
        <source>Определение зажигания</source>
        <translation>Ignition detection</translation>
    </message>
    <message>
        <source>Запрещается подавать напряжение выше 5В.
Активный уровень - масса</source>
        <translation>Do not apply more than 5 V.
Active level is ground</translation>
    </message>
</context>
<context>
    <name>PeriphSFUL</name>
    <message>
        <source>Сглаживание данных от аналогового датчика, (сек.)</source>
        <translation>Smoothing of analogue sensor data, (s)</translation>
    </message>
    <message>
        <source>Сглаживание данных от частотного датчика, (сек.)</source>
        <translation>Smoothing of frequency sensor data, (s)</translation>
    </message>
    <message>
        <source>Сглаживание данных от цифрового датчика , (сек.)</source>
        <translation>Smoothing of digital sensor data , (s)</translation>
    </message>
    <message>
        <source>Нижнее рабочее значение 
 аналогового датчика, (x10 мВ)</source>
        <translation>Lower working value 
 of the analogue sensor, (x10 mV)</translation>
    </message>
    <message>
        <source>Верхнее рабочее значение 
 аналогового датчика, (x10 мВ)</source>
        <translation>Upper working value 
 of the analogue sensor, (x10 mV)</translation>
    </message>
    <message>
        <source>Нижнее рабочее значение 
 частотного датчика, (Гц)</source>
        <translation>Lower working value 
 of the frequency sensor, (Hz)</translation>
    </message>
    <message>
        <source>Верхнее рабочее значение 
 частотного датчика, (Гц)</source>
        <translation>Upper working value 
 of the frequency sensor, (Hz)</translation>
    </message>
</context>
<context>
    <name>PeriphSdBox</name>
    <message>
        <source>Режим использования SD-карты</source>
        <translation>SD card use</translation>
    </message>
    <message>
        <source>Не используется</source>
        <translation>Not used</translation>
    </message>
    <message>
        <source>Запись данных на SD-карту</source>
        <translation>Data written to the SD card</translation>
    </message>
    <message>
        <source>Запись данных на SD-карту или
 при потери связи с SD-картой
 во внутреннюю память</source>
        <translation>Data written to the SD card or,
 when the SD card is lost,
 to the internal memory</translation>
    </message>
    <message>
        <source>Запись данных на SD-карту и
 во внутреннюю память</source>
        <translation>Data written to the SD card and
 to the internal memory</translation>
    </message>
</context>
</TS>
