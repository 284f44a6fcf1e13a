#pragma once
// cmd_long_bar: opens a tag list of a pick-list definition and hands each
// tagged row to the screen (Tag_List_Item with the row number). The list is
// the tagger when the vendor has a list-view definition of it, else the
// older tag list; a cancelled list loses every marker it may have left.
// The screen's scanning (activate_scan) is off while the list is open.
// A screen that cannot reach the hooks (one placing the button by class
// name) takes the tagged rows from listItemTagged.
#include "classes/base_form/cmd_base.h"

#include <QString>

#include <functional>

namespace kw::orders {

class cmd_long_bar : public classes::cmd_base {
    Q_OBJECT
    Q_PROPERTY(QString array_id MEMBER array_id_)
    Q_PROPERTY(bool make_array_init MEMBER make_array_init_)
    Q_PROPERTY(int bmp_column MEMBER bmp_column_)
    Q_PROPERTY(int bmp_column2 MEMBER bmp_column2_)
    Q_PROPERTY(int bmp_column3 MEMBER bmp_column3_)
    Q_PROPERTY(int bmp_column4 MEMBER bmp_column4_)
    Q_PROPERTY(int bmp_column_doubleclick MEMBER bmp_column_doubleclick_)
    Q_PROPERTY(int bmp_column2_doubleclick MEMBER bmp_column2_doubleclick_)
    Q_PROPERTY(int bmp_location MEMBER bmp_location_)
    Q_PROPERTY(int status_column MEMBER status_column_)
    Q_PROPERTY(int color_column MEMBER color_column_)
    Q_PROPERTY(int columnorderentered MEMBER columnorderentered_)
    Q_PROPERTY(QString listviewname MEMBER listviewname_)
    Q_PROPERTY(bool maximize_listview MEMBER maximize_listview_)

public:
    explicit cmd_long_bar(QWidget* parent = nullptr, const char* className = "cmd_long_bar");

    // The screen's hooks.
    std::function<void(cmd_long_bar&)> Choose_Array_ID;
    std::function<void(cmd_long_bar&)> Get_Additional_Caption;
    std::function<void(int row)> Tag_List_Item;

    QString arrayId() const { return array_id_; }
    void setArrayId(const QString& id) { array_id_ = id; }

    void onInit() override;

signals:
    // Each tagged row, right after Tag_List_Item.
    void listItemTagged(int row);

protected:
    void classClick() override;

private:
    void openList();

    QString array_id_;
    bool make_array_init_ = true;
    int bmp_column_ = 0;
    int bmp_column2_ = 0;
    int bmp_column3_ = 0;
    int bmp_column4_ = 0;
    int bmp_column_doubleclick_ = 0;
    int bmp_column2_doubleclick_ = 0;
    int bmp_location_ = 0;
    int status_column_ = 0;
    int color_column_ = 0;
    int columnorderentered_ = 0;
    QString listviewname_;
    bool maximize_listview_ = false;
};

// Switches the scanning of the control's form on or off, when it has one.
void activateScan(QWidget* control, bool on);

} // namespace kw::orders
