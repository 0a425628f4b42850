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
<context>
    <name>sim::MonitorDlg</name>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>退出(&amp;Q)</source>
        <translation>結束(&amp;Q)</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>關於(&amp;A)</translation>
    </message>
    <message>
        <source>寄存器(&amp;R)</source>
        <translation>暫存器(&amp;R)</translation>
    </message>
    <message>
        <source>缩放(&amp;Z)</source>
        <translation>縮放(&amp;Z)</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Monitor: operator-panel simulator, version %1</source>
        <translation>Monitor：人機介面模擬器，版本 %1</translation>
    </message>
    <message>
        <source>No project loaded.</source>
        <translation>未載入專案。</translation>
    </message>
    <message>
        <source>Project: %1
Model %2, %3</source>
        <translation>專案：%1
型號 %2，%3</translation>
    </message>
    <message>
        <source>online</source>
        <translation>線上</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>離線</translation>
    </message>
    <message>
        <source>关于 Monitor</source>
        <translation>關於 Monitor</translation>
    </message>
</context>
<context>
    <name>sim::RegisterWindow</name>
    <message>
        <source>寄存器</source>
        <translation>暫存器</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>暫存器</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>0 panel</source>
        <translation>0 面板</translation>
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
        <translation>加入</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填入</translation>
    </message>
    <message>
        <source>online</source>
        <translation>線上</translation>
    </message>
    <message>
        <source>offline</source>
        <translation>離線</translation>
    </message>
    <message>
        <source>last pass</source>
        <translation>上次輪詢</translation>
    </message>
    <message>
        <source>queue</source>
        <translation>佇列</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>更新</translation>
    </message>
</context>
<context>
    <name>sim::OnlineWarning</name>
    <message>
        <source>starting</source>
        <translation>啟動中</translation>
    </message>
    <message>
        <source>exchanging</source>
        <translation>通訊中</translation>
    </message>
    <message>
        <source>link down</source>
        <translation>連線中斷</translation>
    </message>
    <message>
        <source>not started (a register of two stations)</source>
        <translation>未啟動（同一暫存器讀自兩個站號）</translation>
    </message>
    <message>
        <source>PLC link failure</source>
        <translation>PLC 連線失敗</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>鮑率：</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>同位：</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>資料：</translation>
    </message>
    <message>
        <source>Stop:</source>
        <translation>停止：</translation>
    </message>
    <message>
        <source>PLC %1</source>
        <translation>PLC %1</translation>
    </message>
    <message>
        <source>PLC %1 on %2</source>
        <translation>PLC %1（%2）</translation>
    </message>
</context>
</TS>
