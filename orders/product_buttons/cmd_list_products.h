#pragma once
// cmd_list_products: runs the product-list tagger screen xxLTgxxx over the
// button's list and hands the tagged rows to one of the screen's four
// actions, chosen by the flag the tagger screen set: select all, by style
// and colour, by garment, or delete the list. The flags exist while the
// button does; the actions' scratch tables yylintmp and yyline are closed
// with it.
#include "classes/base_form/cmd_base.h"

#include <QString>

#include <functional>

namespace kw::orders {

class cmd_list_products : public classes::cmd_base {
    Q_OBJECT
    Q_PROPERTY(QString array_id MEMBER array_id_)
    Q_PROPERTY(QString gclisttype MEMBER gclisttype_)
    Q_PROPERTY(int ncolumnfororderentered MEMBER ncolumnfororderentered_)

public:
    explicit cmd_list_products(QWidget* parent = nullptr, const char* className = "cmd_list_products");
    ~cmd_list_products() override;

    Q_INVOKABLE void make_array();

    // The screen's actions.
    std::function<void()> TempTableStructures;
    std::function<void()> DoSelectAll;
    std::function<void()> DoStyleColor;
    std::function<void()> DoGarment;
    std::function<void()> DoDelete;

protected:
    void classClick() override;

private:
    QString array_id_;
    QString gclisttype_;
    int ncolumnfororderentered_ = 0;
};

inline constexpr const char* kProductListTagger = "xxLTgxxx";

} // namespace kw::orders
