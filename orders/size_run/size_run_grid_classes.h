#pragma once
// The pieces a grid-based size-run screen is built from: the column text
// boxes, the grid grd_itt (no columns until it is bound to the working line
// table) and the modal form frm_itt_size_run holding one such grid,
// grd_size_run. No screen of the system opens the form; edition programs may.
#include "classes/base_controls/grd_base.h"
#include "classes/base_controls/txt_variants.h"
#include "classes/base_form/frm_base.h"

namespace kw::orders {

class txt_itt_grid_read_only : public classes::txt_grid {
    Q_OBJECT

public:
    explicit txt_itt_grid_read_only(QWidget* parent = nullptr, const char* className = "txt_itt_grid_read_only");
};

class txt_itt_price : public txt_itt_grid_read_only {
    Q_OBJECT

public:
    explicit txt_itt_price(QWidget* parent = nullptr);
};

class txt_itt_exclude_multiplier : public classes::txt_grid {
    Q_OBJECT

public:
    explicit txt_itt_exclude_multiplier(QWidget* parent = nullptr);
};

class txt_itt_size_bucket : public classes::txt_grid {
    Q_OBJECT

public:
    explicit txt_itt_size_bucket(QWidget* parent = nullptr);
};

class grd_itt : public classes::grd_base {
    Q_OBJECT

public:
    explicit grd_itt(QWidget* parent = nullptr);
    // Binds the grid to the working line table: the style code, the price
    // (both read only), the exclude/multiplier column and one column per
    // size cell the table has, each with its text box class. Columns of an
    // earlier binding are kept; bind once.
    Q_INVOKABLE void bind();
};

class frm_itt_size_run : public classes::frm_base {
    Q_OBJECT

public:
    explicit frm_itt_size_run(QWidget* parent = nullptr);
    grd_itt* grid() const { return grid_; }
    // The size-label, subtotal and total rows of the working lines built again.
    Q_INVOKABLE void add_headers_footers();
    // The caption is the size run's title, as the size-run browse shows it.
    Q_INVOKABLE void set_caption();

protected:
    void createControls() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    grd_itt* grid_ = nullptr;
};

} // namespace kw::orders
