<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MessageBox</name>
    <message>
        <source>File Error</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>Missing files, please re-install the Korvane software!</source>
        <translation>Files are missing; please reinstall the Korvane software.</translation>
    </message>
    <message>
        <source>On-line simulation has not yet added to this models of PLC!</source>
        <translation>Online simulation does not support this PLC model yet.</translation>
    </message>
    <message>
        <source>Serial port error, please re-check!</source>
        <translation>The serial port setting is wrong; please check it.</translation>
    </message>
    <message>
        <source>Bit rate error, please re-check!</source>
        <translation>The baud rate setting is wrong; please check it.</translation>
    </message>
    <message>
        <source>Check error, please re-check!</source>
        <translation>The parity setting is wrong; please check it.</translation>
    </message>
    <message>
        <source>Data Bits error, please re-check!</source>
        <translation>The data bits setting is wrong; please check it.</translation>
    </message>
    <message>
        <source>Stop Bits error, please re-check!</source>
        <translation>The stop bits setting is wrong; please check it.</translation>
    </message>
    <message>
        <source>Did not find the serial port or the serial port is occupied!</source>
        <translation>The serial port was not found, or another program is using it.</translation>
    </message>
    <message>
        <source>Register name is error, please re-check!</source>
        <translation>The register name is wrong; please check it.</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
</context>
</TS>
