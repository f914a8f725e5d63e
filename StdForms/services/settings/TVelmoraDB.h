#pragma once

#include "ConnectionString.h"
#include "SqlConnection.h"

#include <QString>
#include <QSysInfo>

// The framework's database connection: a connection with its connection string and the
// texts of the logged-in user that record logging and statement logs read.
class TVelmoraDB : public SqlConnection {
public:
    TVelmoraDB() = default;

    QString eUserCode; // user code and host, empty while record logging is off
    QString eUserLang; // language chosen at login
    QString eSUBEID;   // branch id of the user (not used by the station)

    const QString& ConnectionString() const { return connectionString_; }
    // Sets the connection string and the parameters it describes (an open connection closes).
    void setConnectionString(const QString& text) {
        connectionString_ = text;
        setParameters(text.isEmpty() ? SqlConnectionParameters{}
                                     : ::ConnectionString::parameters(text, QSysInfo::machineHostName()));
    }

private:
    QString connectionString_;
};
