<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MessageBox</name>
    <message>
        <source>File Error</source>
        <translation>File Error</translation>
    </message>
    <message>
        <source>Missing files, please re-install the Korvane software!</source>
        <translation>Missing files, please re-install the Korvane software!</translation>
    </message>
    <message>
        <source>On-line simulation has not yet added to this models of PLC!</source>
        <translation>On-line simulation has not yet added to this models of PLC!</translation>
    </message>
    <message>
        <source>Serial port error, please re-check!</source>
        <translation>Serial port error, please re-check!</translation>
    </message>
    <message>
        <source>Bit rate error, please re-check!</source>
        <translation>Bit rate error, please re-check!</translation>
    </message>
    <message>
        <source>Check error, please re-check!</source>
        <translation>Check error, please re-check!</translation>
    </message>
    <message>
        <source>Data Bits error, please re-check!</source>
        <translation>Data Bits error, please re-check!</translation>
    </message>
    <message>
        <source>Stop Bits error, please re-check!</source>
        <translation>Stop Bits error, please re-check!</translation>
    </message>
    <message>
        <source>Did not find the serial port or the serial port is occupied!</source>
        <translation>Did not find the serial port or the serial port is occupied!</translation>
    </message>
    <message>
        <source>Register name is error, please re-check!</source>
        <translation>Register name is error, please re-check!</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>%1: cannot open the file</source>
        <translation>%1: cannot open the file</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Device: %1</translation>
    </message>
    <message>
        <source>%1 is a folder, not a project file</source>
        <translation>%1 is a folder, not a project file</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 is not a regular file</translation>
    </message>
    <message>
        <source>model %1 has no skin; the panel runs without one</source>
        <translation>model %1 has no skin; the panel runs without one</translation>
    </message>
    <message>
        <source>no project: found no Temp.dat in %1; start hmisim with --project FILE.pnl [--model N], or from the design tool</source>
        <translation>no project: found no Temp.dat in %1; start hmisim with --project FILE.pnl [--model N], or from the design tool</translation>
    </message>
    <message>
        <source>%1: cannot write the image</source>
        <translation>%1: cannot write the image</translation>
    </message>
</context>
<context>
    <name>sim::MonitorDlg</name>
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
    <message>
        <source>HMI panel simulator</source>
        <translation>HMI panel simulator</translation>
    </message>
    <message>
        <source>%1 - HMI panel simulator</source>
        <translation>%1 - HMI panel simulator</translation>
    </message>
    <message>
        <source>转到画面(&amp;G)</source>
        <translation>&amp;Go to screen</translation>
    </message>
    <message>
        <source>重新载入项目(&amp;L)</source>
        <translation>Re&amp;load project</translation>
    </message>
    <message>
        <source>保存截图(&amp;S)...</source>
        <translation>&amp;Save screenshot...</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>Save screenshot</translation>
    </message>
    <message>
        <source>记录截图检查点(&amp;C)</source>
        <translation>Record a &amp;checkpoint</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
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
    <message>
        <source>Dec</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Bin</source>
        <translation>Bin</translation>
    </message>
    <message>
        <source>Toggle bit %1 (now %2)</source>
        <translation>Toggle bit %1 (now %2)</translation>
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
    <message>
        <source>Address: %1</source>
        <translation>Address: %1</translation>
    </message>
</context>
<context>
    <name>sim::WatchList</name>
    <message>
        <source>"%1" is no station (@0 to @255)</source>
        <translation>"%1" is no station (@0 to @255)</translation>
    </message>
    <message>
        <source>type a register as NAME ADDRESS [FORMAT] [@STATION], e.g. "LW 100" or "4x 7 s32 @2"</source>
        <translation>type a register as NAME ADDRESS [FORMAT] [@STATION], e.g. "LW 100" or "4x 7 s32 @2"</translation>
    </message>
    <message>
        <source>unknown data format "%1" (u16, s16, u32, s32, bcd16, bcd32, float, bit)</source>
        <translation>unknown data format "%1" (u16, s16, u32, s32, bcd16, bcd32, float, bit)</translation>
    </message>
    <message>
        <source>link %1 does not exist (0 panel, 1 and 2 PLC)</source>
        <translation>link %1 does not exist (0 panel, 1 and 2 PLC)</translation>
    </message>
    <message>
        <source>"%1" is no decimal address</source>
        <translation>"%1" is no decimal address</translation>
    </message>
    <message>
        <source>"%1" on link %2 names no register</source>
        <translation>"%1" on link %2 names no register</translation>
    </message>
    <message>
        <source>"%1" on link %2 is a bit; watch it as bit</source>
        <translation>"%1" on link %2 is a bit; watch it as bit</translation>
    </message>
    <message>
        <source>"%1" on link %2 is a word; bit needs a bit register</source>
        <translation>"%1" on link %2 is a word; bit needs a bit register</translation>
    </message>
    <message>
        <source>"%1" on link %2 lies outside %3 (0..%4)</source>
        <translation>"%1" on link %2 lies outside %3 (0..%4)</translation>
    </message>
    <message>
        <source>"%1" on link %2 is watched already (row %3)</source>
        <translation>"%1" on link %2 is watched already (row %3)</translation>
    </message>
    <message>
        <source>"%1" on link %2 is read from station %3 by the project's parts; the panel keeps one value per register</source>
        <translation>"%1" on link %2 is read from station %3 by the project's parts; the panel keeps one value per register</translation>
    </message>
    <message>
        <source>no such row</source>
        <translation>no such row</translation>
    </message>
    <message>
        <source>"%1" is no number</source>
        <translation>"%1" is no number</translation>
    </message>
    <message>
        <source>a bit takes 0 or 1</source>
        <translation>a bit takes 0 or 1</translation>
    </message>
    <message>
        <source>"%1" lies outside %2 (%3..%4)</source>
        <translation>"%1" lies outside %2 (%3..%4)</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>cannot write %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>cannot read %1</translation>
    </message>
    <message>
        <source>%1 is no watch table</source>
        <translation>%1 is no watch table</translation>
    </message>
    <message>
        <source>%1 is no watch table (%2)</source>
        <translation>%1 is no watch table (%2)</translation>
    </message>
</context>
</TS>
