-- Hotel database on SQLite: one statement per batch, batches end at a "GO"
-- line. Dates and times are stored as text 'yyyy-MM-dd HH:mm:ss'; true/false
-- columns are small integers (0/1).

-- Settings of every program, one row per program, section and key.
CREATE TABLE CONFIG (
    CONFIGID INTEGER PRIMARY KEY AUTOINCREMENT,
    PROGNAME NVARCHAR(50),
    SECTIONSTR NVARCHAR(200),
    KEYNAME NVARCHAR(200),
    VALUESTR NVARCHAR(200),
    CONSTRAINT IX_CONFIG UNIQUE (PROGNAME, SECTIONSTR, KEYNAME)
)
GO
-- Record changes and statement entries.
CREATE TABLE LOG (
    LOGID INTEGER PRIMARY KEY AUTOINCREMENT,
    TARIH DATETIME,
    SAAT NVARCHAR(20),
    [USER] NVARCHAR(50),
    ISLEM NVARCHAR(25),
    [TABLE] NVARCHAR(50),
    KAYITNO NVARCHAR(50),
    DEGISIKLIK NVARCHAR(255),
    ICERIK1 TEXT
)
GO
-- Named counters: SIRANO is the next number to hand out.
CREATE TABLE SAYACLAR (
    TABLENAME CHAR(50) NOT NULL,
    SIRANO INTEGER,
    CONSTRAINT PK_SAYACLAR PRIMARY KEY (TABLENAME)
)
GO
