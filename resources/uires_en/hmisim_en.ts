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
<context>
    <name>sim::MonitorDlg</name>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>退出(&amp;Q)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>寄存器(&amp;R)</source>
        <translation>&amp;Registers</translation>
    </message>
    <message>
        <source>缩放(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Monitor: operator-panel simulator, version %1</source>
        <translation>Monitor: operator-panel simulator, version %1</translation>
    </message>
    <message>
        <source>No project loaded.</source>
        <translation>No project loaded.</translation>
    </message>
    <message>
        <source>Project: %1
Model %2, %3</source>
        <translation>Project: %1
Model %2, %3</translation>
    </message>
    <message>
        <source>online</source>
        <translation>online</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>offline</translation>
    </message>
    <message>
        <source>关于 Monitor</source>
        <translation>About Monitor</translation>
    </message>
</context>
<context>
    <name>sim::RegisterWindow</name>
    <message>
        <source>寄存器</source>
        <translation>Registers</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>0 panel</source>
        <translation>0 panel</translation>
    </message>
    <message>
        <source>1 PLC</source>
        <translation>1 PLC</translation>
    </message>
    <message>
        <source>2 PLC</source>
        <translation>2 PLC</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>online</source>
        <translation>online</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>offline</translation>
    </message>
    <message>
        <source>last pass</source>
        <translation>last pass</translation>
    </message>
    <message>
        <source>queue</source>
        <translation>queue</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>refresh</translation>
    </message>
</context>
<context>
    <name>sim::OnlineWarning</name>
    <message>
        <source>starting</source>
        <translation>starting</translation>
    </message>
    <message>
        <source>exchanging</source>
        <translation>exchanging</translation>
    </message>
    <message>
        <source>link down</source>
        <translation>link down</translation>
    </message>
    <message>
        <source>not started (a register of two stations)</source>
        <translation>not started (a register of two stations)</translation>
    </message>
    <message>
        <source>PLC link failure</source>
        <translation>PLC link failure</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>Baud:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>Stop:</source>
        <translation>Stop:</translation>
    </message>
    <message>
        <source>PLC %1</source>
        <translation>PLC %1</translation>
    </message>
    <message>
        <source>PLC %1 on %2</source>
        <translation>PLC %1 on %2</translation>
    </message>
</context>
</TS>
