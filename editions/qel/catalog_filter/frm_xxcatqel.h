#pragma once
// The QEL catalog filter "Product Catalog Selection": six filters (brand,
// gender, catalog, drop, garment type, sub category), each a pick button, a
// list box of the values chosen and a clear button over a scratch table
// and a global condition. The condition of a filter is a fixed sub-query
// over its scratch table (".t." while nothing is chosen), so chosen codes
// stay data. Every event and the six action buttons go to the edition
// program xxpctQel with the form; it prepares the scratch tables and the
// globals in Load and closes the form.
#include "classes/base_form/form_variants.h"

#include <QString>

#include <array>

namespace kw::classes {
class ListBox;
class cmd_base;
} // namespace kw::classes

namespace kw::orders {
class cmd_btnclear;
class cmd_btnpick;
} // namespace kw::orders

namespace kw::editions::qel {

class frm_xxcatqel : public classes::frm_inside_screen {
    Q_OBJECT
    Q_PROPERTY(bool lmodified MEMBER lmodified_)
    Q_PROPERTY(QString savecatalog_array_id MEMBER savecatalog_array_id_)
    Q_PROPERTY(QString catalog_name MEMBER catalog_name_)
    Q_PROPERTY(QString cformcalledfrom MEMBER cformcalledfrom_)

public:
    static constexpr int kFilters = 6;

    explicit frm_xxcatqel(QWidget* parent = nullptr);

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onRefresh() override;
    rt::Value onUnload() override;

private:
    struct Filter {
        orders::cmd_btnpick* pick = nullptr;
        classes::ListBox* list = nullptr;
        orders::cmd_btnclear* clear = nullptr;
        int rows = 0; // the scratch table's rows after the last change seen
    };
    void program(const char* entry);
    void picked(int filter);
    void cleared(int filter);
    // The list cursors again, from the scratch tables.
    void requeryLists();

    std::array<Filter, kFilters> filters_;
    classes::cmd_base* viewResults_ = nullptr;
    classes::cmd_base* clearAll_ = nullptr;
    bool lmodified_ = false;
    QString savecatalog_array_id_ = QStringLiteral("_3DY0MNSR7");
    QString catalog_name_;
    QString cformcalledfrom_;
};

} // namespace kw::editions::qel
