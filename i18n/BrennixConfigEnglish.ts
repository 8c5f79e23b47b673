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
</TS>
