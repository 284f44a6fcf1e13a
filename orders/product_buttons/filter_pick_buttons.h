#pragma once
// The pick and clear buttons of a catalog filter. A pick adds the codes
// and descriptions of the rows tagged in a pick list to the screen's
// scratch table and sets the filter's global condition; a clear empties the
// table. The condition is the screen's fixed statement, which reads the
// codes from the scratch table as a sub-query (or ".t." while the table is
// empty): the picked values stay data and never become condition text.
#include "classes/base_form/cmd_base.h"

#include <QString>

namespace kw::orders {

class cmd_btnpick : public classes::cmd_base {
    Q_OBJECT
    Q_PROPERTY(QString array_id MEMBER array_id_)
    Q_PROPERTY(QString ctemptable MEMBER ctemptable_)
    Q_PROPERTY(QString cfieldkey MEMBER cfieldkey_)
    Q_PROPERTY(QString cfielddesc MEMBER cfielddesc_)
    Q_PROPERTY(QString gcpublicvar MEMBER gcpublicvar_)
    Q_PROPERTY(QString gcpublicvarselectstmt MEMBER gcpublicvarselectstmt_)
    Q_PROPERTY(QString clistboxname MEMBER clistboxname_)
    Q_PROPERTY(QString listviewname MEMBER listviewname_)

public:
    explicit cmd_btnpick(QWidget* parent = nullptr, const char* className = "cmd_btnpick");

    // Builds the button's list.
    Q_INVOKABLE void make_array();

protected:
    void classClick() override;

private:
    QString array_id_;
    QString ctemptable_;
    QString cfieldkey_;
    QString cfielddesc_ = QStringLiteral("descript");
    QString gcpublicvar_;
    QString gcpublicvarselectstmt_;
    QString clistboxname_;
    QString listviewname_;
};

class cmd_btnclear : public classes::cmd_base {
    Q_OBJECT
    Q_PROPERTY(QString ctemptable MEMBER ctemptable_)
    Q_PROPERTY(QString gcpublicvar MEMBER gcpublicvar_)
    Q_PROPERTY(QString clistboxname MEMBER clistboxname_)

public:
    explicit cmd_btnclear(QWidget* parent = nullptr, const char* className = "cmd_btnclear");

    // Enabled exactly while the scratch table has rows.
    void onRefresh() override;

protected:
    void classClick() override;

private:
    QString ctemptable_;
    QString gcpublicvar_;
    QString clistboxname_;
};

// The live rows of the scratch table of that alias (0 when it is not open).
int scratchRows(const std::string& alias);

} // namespace kw::orders
