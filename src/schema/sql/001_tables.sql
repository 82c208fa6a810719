-- Tables and indexes of the data file mData.
--
-- Conventions kept by every table below:
--   * keys are INTEGER PRIMARY KEY AUTOINCREMENT, so an id is never handed out twice;
--   * yes/no columns are INTEGER 0/1, NOT NULL, with a default and a CHECK, because a NULL drops a
--     row from the "= 0" filters the lists use;
--   * amounts are whole rials in INTEGER columns; rates and percentages are REAL;
--   * dates are 'yyyy/mm/dd' Jalali texts, '0000/00/00' when there is no date;
--   * texts typed by the user are nullable with the default '' (an unset column reads as empty);
--     the names that identify a row are NOT NULL;
--   * a column that stands for "none" with 0 or -1 is not a foreign key; a foreign key that may be
--     empty holds NULL for "none";
--   * every uniqueness rule is a named index (CREATE UNIQUE INDEX ... IF NOT EXISTS), so that an
--     older file receives the same rules when it is upgraded.
-- Every statement uses IF NOT EXISTS: the upgrade of an older file runs this script to add what is
-- missing without touching what is there.

-- ---------------------------------------------------------------------------------------------
-- Parties
-- ---------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS tbl_Customer (
    idCust              INTEGER PRIMARY KEY AUTOINCREMENT,
    -- The coded texts default to the first entry of their lists, which is also how a form reads
    -- a row that never had them.
    Cust_LegalType      TEXT DEFAULT 'حقیقی',
    Cust_Sex            TEXT DEFAULT 'آقای',
    Cust_Name           TEXT DEFAULT '',
    Cust_Family         TEXT NOT NULL,
    Cust_MeliCode       TEXT DEFAULT '',
    Cust_BD             TEXT NOT NULL DEFAULT '0000/00/00',
    Cust_Mobile_1       TEXT DEFAULT '',
    Cust_Mobile_2       TEXT DEFAULT '',
    Cust_Work_Address   TEXT DEFAULT '',
    Cust_Work_Tel       TEXT DEFAULT '',
    Cust_Work_Fax       TEXT DEFAULT '',
    Cust_Home_Address   TEXT DEFAULT '',
    Cust_Home_Tel       TEXT DEFAULT '',
    Cust_Job            TEXT DEFAULT '',
    Cust_FatherName     TEXT DEFAULT '',
    Cust_CardNo         TEXT DEFAULT '',
    Cust_Card_Sodoor    TEXT DEFAULT '',
    Cust_Marreid        TEXT DEFAULT 'نامشخص',
    Cust_Email          TEXT DEFAULT '',
    Cust_Note           TEXT DEFAULT '',
    Cust_Shortage       INTEGER NOT NULL DEFAULT 0 CHECK (Cust_Shortage IN (0, 1)),
    Cust_Credit         INTEGER NOT NULL DEFAULT 0,
    Cust_Type           TEXT DEFAULT 'نامشخص',
    Cust_CompCode       TEXT DEFAULT '',
    Cust_Archive_No     TEXT DEFAULT '',
    Cust_Finance_Code   TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_Customer_Family ON tbl_Customer (Cust_Family);
-- The customer list in Persian alphabet order (the key, as the tie-break, ends every index).
CREATE INDEX IF NOT EXISTS ix_Customer_FamilyOrder ON tbl_Customer (Cust_Family COLLATE PERSIAN);
-- The duplicate checks of the register and the import look these codes up (uniqueness is the
-- forms' rule, not the table's: an empty code repeats).
CREATE INDEX IF NOT EXISTS ix_Customer_MeliCode ON tbl_Customer (Cust_MeliCode);
CREATE INDEX IF NOT EXISTS ix_Customer_CompCode ON tbl_Customer (Cust_CompCode);
CREATE INDEX IF NOT EXISTS ix_Customer_ArchiveNo ON tbl_Customer (Cust_Archive_No);
-- Birthday windows compare the month and day; a query that writes substr(Cust_BD, 6, 5) uses the
-- second index, the order by birth date the first.
CREATE INDEX IF NOT EXISTS ix_Customer_BD ON tbl_Customer (Cust_BD);
CREATE INDEX IF NOT EXISTS ix_Customer_BirthMonthDay ON tbl_Customer (substr(Cust_BD, 6, 5));

CREATE TABLE IF NOT EXISTS tbl_Visitors (
    idVs                  INTEGER PRIMARY KEY AUTOINCREMENT,
    VisitorCode           INTEGER NOT NULL,
    Visitor_Sex           TEXT DEFAULT 'آقای',
    Visitor_Name          TEXT DEFAULT '',
    Visitor_Family        TEXT NOT NULL,
    Visitor_MeliCode      TEXT DEFAULT '',
    Visitor_BD            TEXT NOT NULL DEFAULT '0000/00/00',
    Visitor_Mobile_1      TEXT DEFAULT '',
    Visitor_Mobile_2      TEXT DEFAULT '',
    Visitor_Work_Address  TEXT DEFAULT '',
    Visitor_Work_Tel      TEXT DEFAULT '',
    Visitor_Work_Fax      TEXT DEFAULT '',
    Visitor_Home_Address  TEXT DEFAULT '',
    Visitor_Home_Tel      TEXT DEFAULT '',
    Visitor_FatherName    TEXT DEFAULT '',
    Visitor_CardNo        TEXT DEFAULT '',
    Visitor_Card_Sodoor   TEXT DEFAULT '',
    Visitor_Marreid       TEXT DEFAULT 'نامشخص',
    -- 0 sales agent, 1 sales manager, 2 senior manager.
    Visitor_Type          INTEGER NOT NULL DEFAULT 0,
    Visitor_Email         TEXT DEFAULT '',
    Visitor_Note          TEXT DEFAULT '',
    Visitor_Shortage      INTEGER NOT NULL DEFAULT 0 CHECK (Visitor_Shortage IN (0, 1)),
    -- Shown by the marketer list; no form writes it.
    Visitor_Job           TEXT DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Visitors_Code ON tbl_Visitors (VisitorCode);
CREATE INDEX IF NOT EXISTS ix_Visitors_Family ON tbl_Visitors (Visitor_Family);
CREATE INDEX IF NOT EXISTS ix_Visitors_FamilyOrder ON tbl_Visitors (Visitor_Family COLLATE PERSIAN);

-- Bank accounts of a marketer; they go with the marketer.
CREATE TABLE IF NOT EXISTS tbl_VisAccounts (
    idVisAcc            INTEGER PRIMARY KEY AUTOINCREMENT,
    idVs                INTEGER NOT NULL REFERENCES tbl_Visitors (idVs) ON DELETE CASCADE,
    Account_Bank_Name   TEXT DEFAULT '',
    Account_No          TEXT DEFAULT '',
    Account_CardNo      TEXT DEFAULT '',
    Account_Shaba       TEXT DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_VisAccounts_Visitor ON tbl_VisAccounts (idVs);

-- ---------------------------------------------------------------------------------------------
-- Insurers, groups, lines and commission shares
-- ---------------------------------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS tbl_Company (
    idCom         INTEGER PRIMARY KEY AUTOINCREMENT,
    Company_Name  TEXT NOT NULL COLLATE NOCASE,
    Branch_Code   TEXT DEFAULT '',
    Adress        TEXT DEFAULT '',
    Tel1          TEXT DEFAULT '',
    Tel2          TEXT DEFAULT '',
    Ceo_Name      TEXT DEFAULT '',
    Ceo_Tel       TEXT DEFAULT '',
    Agent_Name    TEXT DEFAULT '',
    Agent_Tel     TEXT DEFAULT '',
    isMain        INTEGER NOT NULL DEFAULT 0 CHECK (isMain IN (0, 1))
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Company_Name ON tbl_Company (Company_Name COLLATE NOCASE);
-- The insurer list in Persian alphabet order.
CREATE INDEX IF NOT EXISTS ix_Company_NameOrder ON tbl_Company (Company_Name COLLATE PERSIAN);

-- The nine fixed groups (reference rows).
CREATE TABLE IF NOT EXISTS tbl_Ins_Group (
    idInsgr    INTEGER PRIMARY KEY AUTOINCREMENT,
    Ins_Group  TEXT NOT NULL
);

-- A line of one insurer in one group. An insurer or group with lines cannot be deleted.
CREATE TABLE IF NOT EXISTS tbl_Ins_SubGroup (
    idInSbGr              INTEGER PRIMARY KEY AUTOINCREMENT,
    idCom                 INTEGER NOT NULL REFERENCES tbl_Company (idCom) ON DELETE RESTRICT,
    idInsgr               INTEGER NOT NULL REFERENCES tbl_Ins_Group (idInsgr) ON DELETE RESTRICT,
    Ins_SubGroup          TEXT NOT NULL COLLATE NOCASE,
    isLifeIns             INTEGER NOT NULL DEFAULT 0 CHECK (isLifeIns IN (0, 1)),
    -- Percentages of the premium (0 to 100). A new line is saved without rates and is read as 0.
    Issuance_Rate         REAL NOT NULL DEFAULT 0,
    Visit_Rate            REAL NOT NULL DEFAULT 0,
    -- Life commission method 1, 2 or 3; 0 while none is chosen.
    Method                INTEGER NOT NULL DEFAULT 0,
    Cost_FirstYear_Rate   REAL NOT NULL DEFAULT 0,
    Asset_FirstYear_Rate  REAL NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_SubGroup_Title
    ON tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_SubGroup_Group ON tbl_Ins_SubGroup (idInsgr);

-- Yearly shares of a life line; they go with the line.
CREATE TABLE IF NOT EXISTS tbl_Life_Rate (
    idLifeRate         INTEGER PRIMARY KEY AUTOINCREMENT,
    idInSbGr           INTEGER NOT NULL REFERENCES tbl_Ins_SubGroup (idInSbGr) ON DELETE CASCADE,
    nLifeYear          INTEGER NOT NULL,
    Life_Portion_Rate  REAL NOT NULL DEFAULT 0,
    Life_Vosool_Rate   REAL NOT NULL DEFAULT 0
);
-- The yearly-share form inserts the 30 default rows on every opening and relies on this refusal.
CREATE UNIQUE INDEX IF NOT EXISTS ux_LifeRate_Year ON tbl_Life_Rate (idInSbGr, nLifeYear);

-- A marketer's share of a line's marketing commission; goes with its marketer or its line.
CREATE TABLE IF NOT EXISTS tbl_VisRate (
    idVisRate     INTEGER PRIMARY KEY AUTOINCREMENT,
    idVs          INTEGER NOT NULL REFERENCES tbl_Visitors (idVs) ON DELETE CASCADE,
    idInSbGr      INTEGER NOT NULL REFERENCES tbl_Ins_SubGroup (idInSbGr) ON DELETE CASCADE,
    -- Percent of Visit_Rate. Rows are inserted with their two keys only: no share until set.
    Visitor_Rate  REAL NOT NULL DEFAULT 0
);
-- Every writer inserts a row per marketer and line and relies on this refusal of the second one.
CREATE UNIQUE INDEX IF NOT EXISTS ux_VisRate_Pair ON tbl_VisRate (idVs, idInSbGr);
CREATE INDEX IF NOT EXISTS ix_VisRate_Line ON tbl_VisRate (idInSbGr);

-- ---------------------------------------------------------------------------------------------
-- Policies, revisions and the two instalment schedules
-- ---------------------------------------------------------------------------------------------

-- Revision kinds (reference rows): 0 base revision, 1 increasing and 2 decreasing endorsement,
-- with the sign weight WF that every policy-level total multiplies by.
CREATE TABLE IF NOT EXISTS tbl_Elhaghi_Type (
    idElType            INTEGER PRIMARY KEY AUTOINCREMENT,
    Elhaghi_Type        TEXT NOT NULL,
    Elhaghi_Type_Title  TEXT NOT NULL,
    WF                  INTEGER NOT NULL CHECK (WF IN (1, -1))
);

-- A policy. Its line, customer and marketer cannot be deleted while it exists.
CREATE TABLE IF NOT EXISTS tbl_Ins (
    idIns            INTEGER PRIMARY KEY AUTOINCREMENT,
    idInSbGr         INTEGER NOT NULL REFERENCES tbl_Ins_SubGroup (idInSbGr) ON DELETE RESTRICT,
    idCust           INTEGER NOT NULL REFERENCES tbl_Customer (idCust) ON DELETE RESTRICT,
    idVs             INTEGER NOT NULL REFERENCES tbl_Visitors (idVs) ON DELETE RESTRICT,
    InsNo            TEXT NOT NULL COLLATE NOCASE,
    Subject_Name     TEXT DEFAULT '',
    Subject_No       TEXT DEFAULT '',
    Subject_Address  TEXT DEFAULT '',
    copon_lack       INTEGER NOT NULL DEFAULT 0 CHECK (copon_lack IN (0, 1)),
    -- 0 in force, 1 cancelled, 2 surrendered, 3 withdrawn. A new policy is saved without it.
    Void             INTEGER NOT NULL DEFAULT 0 CHECK (Void IN (0, 1, 2, 3)),
    Void_Date        TEXT NOT NULL DEFAULT '0000/00/00',
    Void_Reasone     TEXT DEFAULT '',
    Return_Value     INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Ins_InsNo ON tbl_Ins (InsNo COLLATE NOCASE);
-- The policies of a line, and the subjects written on them in order: the policy form offers the
-- distinct subjects of its group by stepping from one to the next through this index.
CREATE INDEX IF NOT EXISTS ix_Ins_SubGroupSubject ON tbl_Ins (idInSbGr, Subject_Name);
CREATE INDEX IF NOT EXISTS ix_Ins_Customer ON tbl_Ins (idCust);
-- The policies of one marketer in policy-number order (the list's order).
CREATE INDEX IF NOT EXISTS ix_Ins_VisitorNo ON tbl_Ins (idVs, InsNo COLLATE PERSIAN);
-- The policies of every insurer (or of one, filtered on the way) in policy-number order.
CREATE INDEX IF NOT EXISTS ix_Ins_NoOrder ON tbl_Ins (InsNo COLLATE PERSIAN);
-- The policies in force in that order, read without their rows: the per-policy dues.
CREATE INDEX IF NOT EXISTS ix_Ins_InForceNo ON tbl_Ins (InsNo COLLATE PERSIAN) WHERE Void = 0;
CREATE INDEX IF NOT EXISTS ix_Ins_Void ON tbl_Ins (Void);
CREATE INDEX IF NOT EXISTS ix_Ins_CouponLack ON tbl_Ins (copon_lack);

-- A revision of a policy; deleted with its policy.
CREATE TABLE IF NOT EXISTS tbl_Rev (
    idRev                INTEGER PRIMARY KEY AUTOINCREMENT,
    idIns                INTEGER NOT NULL REFERENCES tbl_Ins (idIns) ON DELETE CASCADE,
    -- A base revision is saved without Rev and idElType: the defaults make it one.
    Rev                  TEXT NOT NULL DEFAULT '0' COLLATE NOCASE,
    ArchiveNo            TEXT DEFAULT '',
    Issue_Date           TEXT NOT NULL DEFAULT '0000/00/00',
    Start_Date           TEXT NOT NULL DEFAULT '0000/00/00',
    End_Date             TEXT NOT NULL DEFAULT '0000/00/00',
    End_Date_Old         TEXT NOT NULL DEFAULT '0000/00/00',
    pay_Ins_Cost         INTEGER NOT NULL DEFAULT 0,
    pay_Ins_Surcharge    INTEGER NOT NULL DEFAULT 0,
    pay_Due_Date         TEXT NOT NULL DEFAULT '0000/00/00',
    pay_Ghest_Count      INTEGER NOT NULL DEFAULT 0,
    pay_Ghest_Type       INTEGER NOT NULL DEFAULT 0,
    pay_Ghest_Cost       INTEGER NOT NULL DEFAULT 0,
    pay_Prepayment       INTEGER NOT NULL DEFAULT 0,
    rec_Ins_Cost         INTEGER NOT NULL DEFAULT 0,
    rec_Ins_Discount     INTEGER NOT NULL DEFAULT 0,
    rec_Due_Date         TEXT NOT NULL DEFAULT '0000/00/00',
    rec_Ghest_Count      INTEGER NOT NULL DEFAULT 0,
    rec_Ghest_Type       INTEGER NOT NULL DEFAULT 0,
    rec_Ghest_Cost       INTEGER NOT NULL DEFAULT 0,
    rec_Prepayment       INTEGER NOT NULL DEFAULT 0,
    Void                 INTEGER NOT NULL DEFAULT 0 CHECK (Void IN (0, 1)),
    Void_Date            TEXT NOT NULL DEFAULT '0000/00/00',
    idElType             INTEGER NOT NULL DEFAULT 0
                         REFERENCES tbl_Elhaghi_Type (idElType) ON DELETE RESTRICT,
    Elhaghi_Note         TEXT DEFAULT '',
    DontRepeat           INTEGER NOT NULL DEFAULT 0 CHECK (DontRepeat IN (0, 1)),
    -- Life terms.
    Duration             INTEGER NOT NULL DEFAULT 0,
    Ins_Cost_FirstYear   INTEGER NOT NULL DEFAULT 0,
    Ins_Asset_FirtsYear  INTEGER NOT NULL DEFAULT 0,
    pay_Ghest_Rate       REAL NOT NULL DEFAULT 0,
    rec_Ghest_Rate       REAL NOT NULL DEFAULT 0
);
-- One revision number per policy (every base revision is '0', so the rule cannot be on Rev alone).
CREATE UNIQUE INDEX IF NOT EXISTS ux_Rev_Number ON tbl_Rev (idIns, Rev COLLATE NOCASE);
-- The policy lists: the base revisions (kind 0) in issue order with the policy as the tie-break,
-- read in that order instead of sorting every policy of the office before the first row.
CREATE INDEX IF NOT EXISTS ix_Rev_KindIssue ON tbl_Rev (idElType, Issue_Date, idIns);
-- Renewal lists and reminders: base revisions not marked DontRepeat, by end date.
CREATE INDEX IF NOT EXISTS ix_Rev_Renewal ON tbl_Rev (DontRepeat, End_Date);
CREATE INDEX IF NOT EXISTS ix_Rev_EndDate ON tbl_Rev (End_Date);
CREATE INDEX IF NOT EXISTS ix_Rev_IssueDate ON tbl_Rev (Issue_Date);
-- The revisions of a policy in the order they were made: the per-policy dues read policy by policy.
CREATE INDEX IF NOT EXISTS ix_Rev_Policy ON tbl_Rev (idIns);

-- What the agency owes the insurer for one revision; deleted with the revision, and not deletable
-- while a payment refers to it (see tbl_Payments).
CREATE TABLE IF NOT EXISTS tbl_pay_Aghsat (
    idPayGhest           INTEGER PRIMARY KEY AUTOINCREMENT,
    idRev                INTEGER NOT NULL REFERENCES tbl_Rev (idRev) ON DELETE CASCADE,
    -- 0 is the prepayment. The schedule editor renumbers through negative numbers.
    pay_Ghest_No         INTEGER NOT NULL DEFAULT 0,
    pay_Ghest_Date       TEXT NOT NULL DEFAULT '0000/00/00',
    pay_Ghest_Cost       INTEGER NOT NULL DEFAULT 0,
    pay_Ghest_Surcharge  INTEGER NOT NULL DEFAULT 0,
    -- 0 open, 1 settled.
    pay_Condition        INTEGER NOT NULL DEFAULT 0 CHECK (pay_Condition IN (0, 1)),
    -- Life policy year of the instalment; 0 on non-life rows.
    pay_nLifeYear        INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_PayAghsat_Number ON tbl_pay_Aghsat (idRev, pay_Ghest_No);
CREATE INDEX IF NOT EXISTS ix_PayAghsat_Due ON tbl_pay_Aghsat (pay_Condition, pay_Ghest_Date);
CREATE INDEX IF NOT EXISTS ix_PayAghsat_Date ON tbl_pay_Aghsat (pay_Ghest_Date);
-- The open instalments of a revision with their due dates and amounts, read without the rows: the
-- per-policy dues sum them revision by revision.
CREATE INDEX IF NOT EXISTS ix_PayAghsat_OpenByRev
    ON tbl_pay_Aghsat (idRev, pay_Condition, pay_Ghest_Date, pay_Ghest_Cost) WHERE pay_Condition = 0;

-- What the customer owes the agency for one revision: the mirror of tbl_pay_Aghsat.
CREATE TABLE IF NOT EXISTS tbl_rec_Aghsat (
    idRecGhest          INTEGER PRIMARY KEY AUTOINCREMENT,
    idRev               INTEGER NOT NULL REFERENCES tbl_Rev (idRev) ON DELETE CASCADE,
    rec_Ghest_No        INTEGER NOT NULL DEFAULT 0,
    rec_Ghest_Date      TEXT NOT NULL DEFAULT '0000/00/00',
    rec_Ghest_Cost      INTEGER NOT NULL DEFAULT 0,
    rec_Ghest_Discount  INTEGER NOT NULL DEFAULT 0,
    rec_Condition       INTEGER NOT NULL DEFAULT 0 CHECK (rec_Condition IN (0, 1)),
    rec_nLifeYear       INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_RecAghsat_Number ON tbl_rec_Aghsat (idRev, rec_Ghest_No);
CREATE INDEX IF NOT EXISTS ix_RecAghsat_Due ON tbl_rec_Aghsat (rec_Condition, rec_Ghest_Date);
CREATE INDEX IF NOT EXISTS ix_RecAghsat_Date ON tbl_rec_Aghsat (rec_Ghest_Date);
CREATE INDEX IF NOT EXISTS ix_RecAghsat_OpenByRev
    ON tbl_rec_Aghsat (idRev, rec_Condition, rec_Ghest_Date, rec_Ghest_Cost) WHERE rec_Condition = 0;

-- ---------------------------------------------------------------------------------------------
-- Settlements
-- ---------------------------------------------------------------------------------------------

-- Payment kinds (reference rows; 1 is the cheque); also the kinds of cash documents.
CREATE TABLE IF NOT EXISTS tbl_Pay_Type (
    idPay_Type  INTEGER PRIMARY KEY AUTOINCREMENT,
    Pay_Type    TEXT NOT NULL
);

-- Receipt kinds (reference rows; 1 is the cheque).
CREATE TABLE IF NOT EXISTS tbl_rec_Type (
    idRec_Type  INTEGER PRIMARY KEY AUTOINCREMENT,
    rec_Type    TEXT NOT NULL
);

-- A payment against one payable instalment. RESTRICT: the instalment, and through the cascades
-- its revision and its policy, cannot be deleted while a payment hangs on it; the whole delete
-- statement fails and nothing is removed.
CREATE TABLE IF NOT EXISTS tbl_Payments (
    idPay           INTEGER PRIMARY KEY AUTOINCREMENT,
    idPayGhest      INTEGER NOT NULL REFERENCES tbl_pay_Aghsat (idPayGhest) ON DELETE RESTRICT,
    -- Lists join the kind with an inner join: a payment of an unknown kind would vanish from them.
    idPay_Type      INTEGER NOT NULL REFERENCES tbl_Pay_Type (idPay_Type) ON DELETE RESTRICT,
    Payment_Date    TEXT NOT NULL DEFAULT '0000/00/00',
    Payment         INTEGER NOT NULL DEFAULT 0,
    No_Fish         TEXT DEFAULT '',
    No_Govahi       TEXT DEFAULT '',
    Bank_Name       TEXT DEFAULT '',
    Shobe_Name      TEXT DEFAULT '',
    Account_No      TEXT DEFAULT '',
    Pay_Note        TEXT DEFAULT '',
    -- NULL while the cheque is not cleared.
    CheckPass_Date  TEXT DEFAULT NULL
);
CREATE INDEX IF NOT EXISTS ix_Payments_Ghest ON tbl_Payments (idPayGhest);
-- The cheque list: the cheques of a window found, grouped and read latest first in this order.
-- A cheque's number, bank and branch compare as searches fold them (fold_typed, registered on
-- every connection): one cheque typed with either yeh or kaf stays one cheque.
CREATE INDEX IF NOT EXISTS ix_Payments_ChequeList
    ON tbl_Payments (idPay_Type, Payment_Date, fold_typed(No_Fish), fold_typed(Bank_Name), fold_typed(Shobe_Name),
                     CheckPass_Date);
CREATE INDEX IF NOT EXISTS ix_Payments_Date ON tbl_Payments (Payment_Date);
-- One cheque is the rows with equal date, number, bank and branch; clearing updates them together.
CREATE INDEX IF NOT EXISTS ix_Payments_Cheque
    ON tbl_Payments (Payment_Date, fold_typed(No_Fish), fold_typed(Bank_Name), fold_typed(Shobe_Name));

-- Cash boxes.
CREATE TABLE IF NOT EXISTS tbl_Cash (
    idCash     INTEGER PRIMARY KEY AUTOINCREMENT,
    Cash_Name  TEXT NOT NULL COLLATE NOCASE,
    Cash_Note  TEXT DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_Cash_Name ON tbl_Cash (Cash_Name COLLATE NOCASE);
-- The boxes in Persian alphabet order.
CREATE INDEX IF NOT EXISTS ix_Cash_NameOrder ON tbl_Cash (Cash_Name COLLATE PERSIAN);

-- A receipt against one receivable instalment: the mirror of tbl_Payments, with a discount.
CREATE TABLE IF NOT EXISTS tbl_Receives (
    idRec           INTEGER PRIMARY KEY AUTOINCREMENT,
    idRecGhest      INTEGER NOT NULL REFERENCES tbl_rec_Aghsat (idRecGhest) ON DELETE RESTRICT,
    idRec_Type      INTEGER NOT NULL REFERENCES tbl_rec_Type (idRec_Type) ON DELETE RESTRICT,
    Receive_Date    TEXT NOT NULL DEFAULT '0000/00/00',
    Receive         INTEGER NOT NULL DEFAULT 0,
    -- An amount (may be zero or negative), counted toward settling like money received.
    Rec_Discount    INTEGER NOT NULL DEFAULT 0,
    No_Fish         TEXT DEFAULT '',
    No_Govahi       TEXT DEFAULT '',
    Bank_Name       TEXT DEFAULT '',
    Shobe_Name      TEXT DEFAULT '',
    Account_No      TEXT DEFAULT '',
    Rec_Note        TEXT DEFAULT '',
    CheckPass_Date  TEXT DEFAULT NULL,
    -- Nothing writes it; NULL means no cash box. A box it names cannot be deleted.
    idCash          INTEGER DEFAULT NULL REFERENCES tbl_Cash (idCash) ON DELETE RESTRICT
);
CREATE INDEX IF NOT EXISTS ix_Receives_Ghest ON tbl_Receives (idRecGhest);
CREATE INDEX IF NOT EXISTS ix_Receives_ChequeList
    ON tbl_Receives (idRec_Type, Receive_Date, fold_typed(No_Fish), fold_typed(Bank_Name), fold_typed(Shobe_Name),
                     CheckPass_Date);
CREATE INDEX IF NOT EXISTS ix_Receives_Date ON tbl_Receives (Receive_Date);
CREATE INDEX IF NOT EXISTS ix_Receives_Cheque
    ON tbl_Receives (Receive_Date, fold_typed(No_Fish), fold_typed(Bank_Name), fold_typed(Shobe_Name));
CREATE INDEX IF NOT EXISTS ix_Receives_Cash ON tbl_Receives (idCash);

-- ---------------------------------------------------------------------------------------------
-- Cash: chart of accounts and deposit/withdrawal documents
-- ---------------------------------------------------------------------------------------------

-- '00' other account, '01' a marketer's, '02' a customer's. idParrent names the owner of a party
-- account (0 on other accounts, so it is no foreign key); idVs or idCust repeats it as a real
-- foreign key, so that a party's account goes with the party. The CHECKs keep the two in step:
-- an account that named its owner only in idParrent would outlive the owner.
CREATE TABLE IF NOT EXISTS tbl_Accounts (
    idAcc        INTEGER PRIMARY KEY AUTOINCREMENT,
    acc_Parrent  TEXT NOT NULL DEFAULT '00' CHECK (acc_Parrent IN ('00', '01', '02')),
    idParrent    INTEGER NOT NULL DEFAULT 0,
    idVs         INTEGER DEFAULT NULL REFERENCES tbl_Visitors (idVs) ON DELETE CASCADE,
    idCust       INTEGER DEFAULT NULL REFERENCES tbl_Customer (idCust) ON DELETE CASCADE,
    Acc_Code     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    Acc_Title    TEXT DEFAULT '',
    Acc_Note     TEXT DEFAULT '',
    CHECK (CASE acc_Parrent
               WHEN '00' THEN idVs IS NULL AND idCust IS NULL
               WHEN '01' THEN idVs IS NOT DISTINCT FROM idParrent AND idCust IS NULL
               WHEN '02' THEN idCust IS NOT DISTINCT FROM idParrent AND idVs IS NULL
               ELSE FALSE END)
);
-- One account per party.
CREATE UNIQUE INDEX IF NOT EXISTS ux_Accounts_Party
    ON tbl_Accounts (acc_Parrent, idParrent) WHERE acc_Parrent IN ('01', '02');
-- Codes of other accounts are unique among themselves; party codes (marketer codes and customer
-- ids) may repeat across kinds.
CREATE UNIQUE INDEX IF NOT EXISTS ux_Accounts_OtherCode
    ON tbl_Accounts (Acc_Code COLLATE NOCASE) WHERE acc_Parrent = '00';
CREATE INDEX IF NOT EXISTS ix_Accounts_Visitor ON tbl_Accounts (idVs);
CREATE INDEX IF NOT EXISTS ix_Accounts_Customer ON tbl_Accounts (idCust);
-- The accounts of one kind, and all accounts, in Persian alphabet order of their titles.
CREATE INDEX IF NOT EXISTS ix_Accounts_KindTitle ON tbl_Accounts (acc_Parrent, Acc_Title COLLATE PERSIAN);
CREATE INDEX IF NOT EXISTS ix_Accounts_TitleOrder ON tbl_Accounts (Acc_Title COLLATE PERSIAN);

-- States of a cheque or promise on a cash document (reference rows).
CREATE TABLE IF NOT EXISTS tbl_State_WF (
    idStWF       INTEGER PRIMARY KEY AUTOINCREMENT,
    State_Title  TEXT NOT NULL,
    State_WF     INTEGER NOT NULL DEFAULT 0
);

-- A deposit (dw_WF 1) or withdrawal (-1) of a cash box against an account. A document blocks
-- deleting its box and its account, and so the party that owns the account. The document list
-- joins box, account, kind and state with inner joins, so all four are real references.
CREATE TABLE IF NOT EXISTS tbl_DeWi (
    idDeWi       INTEGER PRIMARY KEY AUTOINCREMENT,
    idCash       INTEGER NOT NULL REFERENCES tbl_Cash (idCash) ON DELETE RESTRICT,
    idAcc        INTEGER NOT NULL REFERENCES tbl_Accounts (idAcc) ON DELETE RESTRICT,
    idStWF       INTEGER NOT NULL REFERENCES tbl_State_WF (idStWF) ON DELETE RESTRICT,
    DeWi_No      TEXT NOT NULL COLLATE NOCASE,
    DeWi_Title   TEXT DEFAULT '',
    idDeWi_Type  INTEGER NOT NULL REFERENCES tbl_Pay_Type (idPay_Type) ON DELETE RESTRICT,
    No_Fish      TEXT DEFAULT '',
    DeWi_Date    TEXT NOT NULL DEFAULT '0000/00/00',
    DeWi_Value   INTEGER NOT NULL DEFAULT 0,
    Cheque_Date  TEXT NOT NULL DEFAULT '0000/00/00',
    Bank_Name    TEXT DEFAULT '',
    Shobe_Name   TEXT DEFAULT '',
    Account_No   TEXT DEFAULT '',
    DeWi_Note    TEXT DEFAULT '',
    -- No default: a document without a direction is refused rather than booked as a deposit.
    dw_WF        INTEGER NOT NULL CHECK (dw_WF IN (1, -1))
);
-- Unique over both directions.
CREATE UNIQUE INDEX IF NOT EXISTS ux_DeWi_No ON tbl_DeWi (DeWi_No COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS ix_DeWi_Cash ON tbl_DeWi (idCash);
CREATE INDEX IF NOT EXISTS ix_DeWi_Account ON tbl_DeWi (idAcc);
CREATE INDEX IF NOT EXISTS ix_DeWi_State ON tbl_DeWi (idStWF);
CREATE INDEX IF NOT EXISTS ix_DeWi_Kind ON tbl_DeWi (idDeWi_Type);
CREATE INDEX IF NOT EXISTS ix_DeWi_Date ON tbl_DeWi (dw_WF, DeWi_Date);
CREATE INDEX IF NOT EXISTS ix_DeWi_ChequeDate ON tbl_DeWi (Cheque_Date);

-- ---------------------------------------------------------------------------------------------
-- SMS templates
-- ---------------------------------------------------------------------------------------------

-- One template per kind 1 to 8 (reference rows that the program only edits).
CREATE TABLE IF NOT EXISTS tbl_sms_Temp (
    idSmsTemp           INTEGER PRIMARY KEY AUTOINCREMENT,
    SmsTemp_Temp        TEXT NOT NULL DEFAULT '',
    SmsTemp_Kind_Title  TEXT NOT NULL DEFAULT ''
);

-- ---------------------------------------------------------------------------------------------
-- The program's own tables
-- ---------------------------------------------------------------------------------------------

-- The single settings row. The CHECKs make the table refuse what its columns cannot hold (a day
-- count that is not a whole number, a percentage that is not a number).
CREATE TABLE IF NOT EXISTS tbl_Setting (
    idSet                          INTEGER PRIMARY KEY AUTOINCREMENT,
    Office_Title                   TEXT NOT NULL DEFAULT '',
    Office_Code                    TEXT NOT NULL DEFAULT '',
    Manager_Name                   TEXT NOT NULL DEFAULT '',
    Accountant_Name                TEXT NOT NULL DEFAULT '',
    Maliat_Afzoode                 REAL NOT NULL DEFAULT 0
                                   CHECK (typeof(Maliat_Afzoode) IN ('real', 'integer')),
    Maliat_Taklifi                 REAL NOT NULL DEFAULT 0
                                   CHECK (typeof(Maliat_Taklifi) IN ('real', 'integer')),
    nDayBefor_Check                INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayBefor_Check) = 'integer'),
    nDayAfter_Check                INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayAfter_Check) = 'integer'),
    nDayBefor_Repeat               INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayBefor_Repeat) = 'integer'),
    nDayAfter_Repeat               INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayAfter_Repeat) = 'integer'),
    nDayBefor_Ghest                INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayBefor_Ghest) = 'integer'),
    nDayAfter_Ghest                INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayAfter_Ghest) = 'integer'),
    nDayBefor_Tavalod              INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayBefor_Tavalod) = 'integer'),
    nDayAfter_Tavalod              INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayAfter_Tavalod) = 'integer'),
    nDayBefor_Life                 INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayBefor_Life) = 'integer'),
    nDayAfter_Life                 INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayAfter_Life) = 'integer'),
    nDayBefor_Work                 INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayBefor_Work) = 'integer'),
    nDayAfter_Work                 INTEGER NOT NULL DEFAULT 0 CHECK (typeof(nDayAfter_Work) = 'integer'),
    sh_Draw_Top_10_Count_Visitors  INTEGER NOT NULL DEFAULT 1 CHECK (sh_Draw_Top_10_Count_Visitors IN (0, 1)),
    sh_Draw_Top_10_Count_Customer  INTEGER NOT NULL DEFAULT 1 CHECK (sh_Draw_Top_10_Count_Customer IN (0, 1)),
    sh_Draw_Goal_Bazar             INTEGER NOT NULL DEFAULT 1 CHECK (sh_Draw_Goal_Bazar IN (0, 1)),
    sh_Draw_Yearly_State           INTEGER NOT NULL DEFAULT 1 CHECK (sh_Draw_Yearly_State IN (0, 1)),
    Style_Name                     TEXT NOT NULL DEFAULT 'Windows',
    Style_Index                    INTEGER NOT NULL DEFAULT 0,
    smIndex                        INTEGER NOT NULL DEFAULT 0
);

-- The program's users. Passwords are stored as salted slow hashes, never as typed.
CREATE TABLE IF NOT EXISTS users (
    idUser    INTEGER PRIMARY KEY AUTOINCREMENT,
    UserName  TEXT NOT NULL COLLATE NOCASE,
    UserPass  TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_users_UserName ON users (UserName COLLATE NOCASE);

-- The chosen insurer logo, 1 to 27 (any other value: none chosen).
CREATE TABLE IF NOT EXISTS tbl_Alarm (
    idAlarm  INTEGER PRIMARY KEY AUTOINCREMENT,
    Logo     INTEGER NOT NULL DEFAULT 1
);

-- The version of the file's contents (the back-fill raises it).
CREATE TABLE IF NOT EXISTS tbl_dbVer (
    idDbVer  INTEGER PRIMARY KEY AUTOINCREMENT,
    dbVer    REAL NOT NULL DEFAULT 16.3
);

-- The latest program version seen on the update server.
CREATE TABLE IF NOT EXISTS tbl_Version (
    idVersion  INTEGER PRIMARY KEY AUTOINCREMENT,
    version    REAL NOT NULL DEFAULT 20.98
);

-- Installation settings: service addresses and the SMS account. An empty value means "not
-- configured".
CREATE TABLE IF NOT EXISTS tbl_Config (
    ConfigKey    TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    ConfigValue  TEXT NOT NULL DEFAULT ''
);
