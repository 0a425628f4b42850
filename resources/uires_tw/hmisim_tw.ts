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
    <message>
        <source>%1: cannot open the file</source>
        <translation>%1：無法開啟檔案</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>裝置：%1</translation>
    </message>
    <message>
        <source>%1 is a folder, not a project file</source>
        <translation>%1 是資料夾，不是專案檔</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 不是一般檔案</translation>
    </message>
    <message>
        <source>model %1 has no skin; the panel runs without one</source>
        <translation>型號 %1 沒有外框圖；面板在沒有外框的情況下執行</translation>
    </message>
    <message>
        <source>no project: found no Temp.dat in %1; start hmisim with --project FILE.pnl [--model N], or from the design tool</source>
        <translation>沒有專案：在 %1 找不到 Temp.dat；請以 --project FILE.pnl [--model N] 啟動 hmisim，或從設計工具啟動</translation>
    </message>
    <message>
        <source>%1: cannot write the image</source>
        <translation>%1：無法寫入圖片</translation>
    </message>
</context>
<context>
    <name>sim::MonitorDlg</name>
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
    <message>
        <source>HMI panel simulator</source>
        <translation>人機介面面板模擬器</translation>
    </message>
    <message>
        <source>%1 - HMI panel simulator</source>
        <translation>%1 - 人機介面面板模擬器</translation>
    </message>
    <message>
        <source>转到画面(&amp;G)</source>
        <translation>前往畫面(&amp;G)</translation>
    </message>
    <message>
        <source>重新载入项目(&amp;L)</source>
        <translation>重新載入專案(&amp;L)</translation>
    </message>
    <message>
        <source>保存截图(&amp;S)...</source>
        <translation>儲存截圖(&amp;S)...</translation>
    </message>
    <message>
        <source>保存截图</source>
        <translation>儲存截圖</translation>
    </message>
    <message>
        <source>记录截图检查点(&amp;C)</source>
        <translation>記錄截圖檢查點(&amp;C)</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG 圖片 (*.png)</translation>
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
    <message>
        <source>Dec</source>
        <translation>十進位</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>十六進位</translation>
    </message>
    <message>
        <source>Bin</source>
        <translation>二進位</translation>
    </message>
    <message>
        <source>Toggle bit %1 (now %2)</source>
        <translation>切換位元 %1（目前 %2）</translation>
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
    <message>
        <source>Address: %1</source>
        <translation>位址：%1</translation>
    </message>
</context>
<context>
    <name>sim::WatchList</name>
    <message>
        <source>"%1" is no station (@0 to @255)</source>
        <translation>「%1」不是站號（@0 至 @255）</translation>
    </message>
    <message>
        <source>type a register as NAME ADDRESS [FORMAT] [@STATION], e.g. "LW 100" or "4x 7 s32 @2"</source>
        <translation>請輸入暫存器：名稱 位址 [格式] [@站號]，例如「LW 100」或「4x 7 s32 @2」</translation>
    </message>
    <message>
        <source>unknown data format "%1" (u16, s16, u32, s32, bcd16, bcd32, float, bit)</source>
        <translation>未知的資料格式「%1」（u16、s16、u32、s32、bcd16、bcd32、float、bit）</translation>
    </message>
    <message>
        <source>link %1 does not exist (0 panel, 1 and 2 PLC)</source>
        <translation>連線 %1 不存在（0 面板，1 與 2 PLC）</translation>
    </message>
    <message>
        <source>"%1" is no decimal address</source>
        <translation>「%1」不是十進位位址</translation>
    </message>
    <message>
        <source>"%1" on link %2 names no register</source>
        <translation>連線 %2 上的「%1」不是暫存器</translation>
    </message>
    <message>
        <source>"%1" on link %2 is a bit; watch it as bit</source>
        <translation>連線 %2 上的「%1」是位元，請以 bit 監看</translation>
    </message>
    <message>
        <source>"%1" on link %2 is a word; bit needs a bit register</source>
        <translation>連線 %2 上的「%1」是字組，bit 需要位元暫存器</translation>
    </message>
    <message>
        <source>"%1" on link %2 lies outside %3 (0..%4)</source>
        <translation>連線 %2 上的「%1」超出 %3 的範圍（0..%4）</translation>
    </message>
    <message>
        <source>"%1" on link %2 is watched already (row %3)</source>
        <translation>連線 %2 上的「%1」已在監看中（第 %3 列）</translation>
    </message>
    <message>
        <source>"%1" on link %2 is read from station %3 by the project's parts; the panel keeps one value per register</source>
        <translation>連線 %2 上的「%1」由專案的元件自站號 %3 讀取；面板每個暫存器只保留一個值</translation>
    </message>
    <message>
        <source>no such row</source>
        <translation>沒有這一列</translation>
    </message>
    <message>
        <source>"%1" is no number</source>
        <translation>「%1」不是數字</translation>
    </message>
    <message>
        <source>a bit takes 0 or 1</source>
        <translation>位元只接受 0 或 1</translation>
    </message>
    <message>
        <source>"%1" lies outside %2 (%3..%4)</source>
        <translation>「%1」超出 %2 的範圍（%3..%4）</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>無法寫入 %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>無法讀取 %1</translation>
    </message>
    <message>
        <source>%1 is no watch table</source>
        <translation>%1 不是監看表</translation>
    </message>
    <message>
        <source>%1 is no watch table (%2)</source>
        <translation>%1 不是監看表（%2）</translation>
    </message>
</context>
</TS>
