<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>MessageBox</name>
    <message>
        <source>File Error</source>
        <translation>檔案錯誤</translation>
    </message>
    <message>
        <source>Missing files, please re-install the Korvane software!</source>
        <translation>缺少檔案，請重新安裝 Korvane 軟體！</translation>
    </message>
    <message>
        <source>On-line simulation has not yet added to this models of PLC!</source>
        <translation>線上模擬尚未支援此型號的 PLC！</translation>
    </message>
    <message>
        <source>Serial port error, please re-check!</source>
        <translation>序列埠設定錯誤，請重新檢查！</translation>
    </message>
    <message>
        <source>Bit rate error, please re-check!</source>
        <translation>鮑率設定錯誤，請重新檢查！</translation>
    </message>
    <message>
        <source>Check error, please re-check!</source>
        <translation>同位檢查設定錯誤，請重新檢查！</translation>
    </message>
    <message>
        <source>Data Bits error, please re-check!</source>
        <translation>資料位元設定錯誤，請重新檢查！</translation>
    </message>
    <message>
        <source>Stop Bits error, please re-check!</source>
        <translation>停止位元設定錯誤，請重新檢查！</translation>
    </message>
    <message>
        <source>Did not find the serial port or the serial port is occupied!</source>
        <translation>找不到序列埠，或序列埠已被佔用！</translation>
    </message>
    <message>
        <source>Register name is error, please re-check!</source>
        <translation>暫存器名稱錯誤，請重新檢查！</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>監控</translation>
    </message>
</context>
</TS>
