-- Reference rows and single rows of the data file mData.
--
-- Written so that it can run again on a file that already has some of them: keyed reference rows
-- use INSERT OR IGNORE, single rows are inserted only into an empty table. A row that is there is
-- never changed (the office may have edited it).

-- The nine insurance groups; their numbers are fixed (5 is life and savings, 1 and 2 motor).
INSERT OR IGNORE INTO tbl_Ins_Group (idInsgr, Ins_Group) VALUES
    (1, 'ثالث'),
    (2, 'بدنه'),
    (3, 'آتش سوزی'),
    (4, 'باربری'),
    (5, 'عمر و پس انداز'),
    (6, 'حوادث'),
    (7, 'خدمات درمانی'),
    (8, 'مسافران خارج از کشور'),
    (9, 'مسئولیت و مهندسی');

-- Revision kinds and their sign weight: a decreasing endorsement subtracts from every total.
INSERT OR IGNORE INTO tbl_Elhaghi_Type (idElType, Elhaghi_Type, Elhaghi_Type_Title, WF) VALUES
    (0, 'بیمه نامه', 'بیمه نامه', 1),
    (1, 'الحاقیه', 'الحاقیه افزایش تعهدات', 1),
    (2, 'الحاقیه', 'الحاقیه کاهش تعهدات', -1);

-- Payment and receipt kinds: 1 is the cheque (the cheque lists and reminders select it), then
-- the bank slip and cash.
INSERT OR IGNORE INTO tbl_Pay_Type (idPay_Type, Pay_Type) VALUES
    (1, 'چك'),
    (2, 'فيش'),
    (3, 'نقدي');
INSERT OR IGNORE INTO tbl_rec_Type (idRec_Type, rec_Type) VALUES
    (1, 'چك'),
    (2, 'فيش'),
    (3, 'نقدي');

-- States of the cheque or promise of a cash document. The first is what a new document proposes,
-- and suits a cash deposit: cleared.
INSERT OR IGNORE INTO tbl_State_WF (idStWF, State_Title, State_WF) VALUES
    (1, 'پاس شده', 1),
    (2, 'پاس نشده', 0),
    (3, 'برگشتی', -1);

-- The eight SMS templates; the bracketed placeholders are those the sending forms replace.
INSERT OR IGNORE INTO tbl_sms_Temp (idSmsTemp, SmsTemp_Temp, SmsTemp_Kind_Title) VALUES
    (1, '[خانم/آقای] [نام مشتری] [نام خانوادگی مشتری]' || char(10) || 'چک شماره [شماره چک] به مبلغ [مبلغ چک] ریال در تاریخ [سررسید چک] سررسید می شود. لطفا موجودی حساب خود را تامین فرمایید.', 'پیام سررسید چک'),
    (2, '[خانم/آقای] [نام مشتری] [نام خانوادگی مشتری]' || char(10) || 'قسط شماره [شماره قسط] [نوع سند] [رشته بیمه] به شماره [شماره بیمه نامه] به مبلغ [مبلغ قسط] ریال در تاریخ [سررسید قسط] سررسید می شود. لطفا برای پرداخت آن اقدام فرمایید.', 'پیام سررسید قسط'),
    (3, '[خانم/آقای] [نام مشتری] [نام خانوادگی مشتری]' || char(10) || 'بیمه نامه [رشته بیمه] به شماره [شماره بیمه نامه] در تاریخ [تاریخ تمدید] به پایان می رسد. لطفا برای تمدید آن اقدام فرمایید.', 'پیام تمدید بیمه نامه'),
    (4, '[خانم/آقای] [نام مشتری] [نام خانوادگی مشتری]' || char(10) || 'زادروزتان خجسته باد. برای شما سالی سرشار از سلامتی و شادکامی آرزومندیم.', 'پیام تبریک تولد'),
    (5, 'مشتری گرامی' || char(10) || 'لطفا برای تحویل کوپن بیمه نامه شخص ثالث خود به دفتر مراجعه فرمایید.', 'پیام دلخواه'),
    (6, '[خانم/آقای] [نام مشتری] [نام خانوادگی مشتری]' || char(10) || 'از اعتماد شما به ما سپاسگزاریم.', 'پیام مخصوص مشتریان'),
    (7, '[خانم/آقای] [نام بازاریاب] [نام خانوادگی بازاریاب]' || char(10) || 'از همکاری شما سپاسگزاریم.', 'پیام مخصوص بازاریابان'),
    (8, '[خانم/آقای] [نام مشتری] [نام خانوادگی مشتری]' || char(10) || 'به جمع مشتریان ما خوش آمدید. از اعتماد شما سپاسگزاریم.', 'پیام خوش آمد گویی');

-- The settings row: reminder windows in days ahead of / back from today, tax percentages, the
-- default style and every dashboard chart shown. The office data start empty.
INSERT INTO tbl_Setting (
    Office_Title, Office_Code, Manager_Name, Accountant_Name,
    Maliat_Afzoode, Maliat_Taklifi,
    nDayBefor_Check, nDayAfter_Check,
    nDayBefor_Repeat, nDayAfter_Repeat,
    nDayBefor_Ghest, nDayAfter_Ghest,
    nDayBefor_Tavalod, nDayAfter_Tavalod,
    nDayBefor_Life, nDayAfter_Life,
    nDayBefor_Work, nDayAfter_Work,
    sh_Draw_Top_10_Count_Visitors, sh_Draw_Top_10_Count_Customer,
    sh_Draw_Goal_Bazar, sh_Draw_Yearly_State,
    Style_Name, Style_Index, smIndex)
SELECT '', '', '', '',
    10, 3,
    7, 30,
    30, 7,
    7, 30,
    3, 1,
    15, 30,
    7, 7,
    1, 1,
    1, 1,
    'Windows', 0, 0
WHERE NOT EXISTS (SELECT 1 FROM tbl_Setting);

INSERT INTO tbl_Alarm (Logo) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM tbl_Alarm);
INSERT INTO tbl_dbVer (dbVer) SELECT 16.3 WHERE NOT EXISTS (SELECT 1 FROM tbl_dbVer);
INSERT INTO tbl_Version (version) SELECT 20.98 WHERE NOT EXISTS (SELECT 1 FROM tbl_Version);

-- The master user; the set-up stores its password hash right after this script.
INSERT OR IGNORE INTO users (UserName, UserPass) VALUES ('master', '');

-- Installation settings, not configured yet.
INSERT OR IGNORE INTO tbl_Config (ConfigKey, ConfigValue) VALUES
    ('UpdateServerUrl', ''),
    ('SmsServiceUrl', ''),
    ('SmsApiKey', ''),
    ('SmsSenderLine', '');
