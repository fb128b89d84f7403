<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SyncState</name>
    <message numerus="yes">
        <source>%n entries waiting</source>
        <translation>
            <numerusform>%n entry waiting</numerusform>
            <numerusform>%n entries waiting</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots waiting</source>
        <translation>
            <numerusform>%n screenshot waiting</numerusform>
            <numerusform>%n screenshots waiting</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n screenshots</source>
        <translation>
            <numerusform>%n screenshot</numerusform>
            <numerusform>%n screenshots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n items refused by the server — open Settings for details</source>
        <translation>
            <numerusform>%n item refused by the server — open Settings for details</numerusform>
            <numerusform>%n items refused by the server — open Settings for details</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimeTrackingMainWindow</name>
    <message numerus="yes">
        <source>%1 of %2 — refused %n times</source>
        <translation>
            <numerusform>%1 of %2 — refused %n time</numerusform>
            <numerusform>%1 of %2 — refused %n times</numerusform>
        </translation>
    </message>
</context>
</TS>
