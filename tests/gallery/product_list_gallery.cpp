// The product-list base form through a small edition subclass, over the
// demo installation, holding three products of a named, changed list.
#include "core/startup/startup_runtime.h"
#include "core/tables/table_open.h"
#include "core/tables/work_area_numbers.h"
#include "gallery/gallery_program.h"
#include "lists/array_listview/xxlistview.h"
#include "lists/product_list/frm_lst.h"
#include "runtime/table/work_areas.h"
#include "support/screen_gallery.h"

#include <QApplication>

#include <memory>

namespace kw::test {
namespace {

using kw::rt::Value;

// Shows the product-list form with three hand-written products. ProductListProgram adds to the
// common gallery setup one record that describes the list: its array, columns, widths and
// headings. GalleryProductList names that record through its item_array_id property, and the build
// step then fills the public array xxitems, sets the count and requeries the list. The record has
// to be there before the form is created, and the array and count before the requery.
struct ProductListProgram : GalleryProgram {
    ProductListProgram()
    {
        kw::core::xxopen(kw::core::kCatalogLinesArea);
        // The edition's list of products: key, description, colour.
        kw::core::xxopen(kw::core::kArrayArea);
        kw::rt::WorkArea& arr = kw::rt::workAreas().at(kw::core::kArrayArea);
        arr.appendBlank();
        // A_ID must equal the item_array_id set in GalleryProductList, and ARR must name the array
        // the build step fills. COL_WIDTH lists five columns, of which the second and fourth are 1
        // wide; the three headings belong to columns 1, 3 and 5, the same ones COL_SORT lists.
        // WHERE is .F., a condition no record meets, so the products shown come from the array
        // filled by hand.
        const std::pair<const char*, Value> fields[] = {{"A_ID", Value::character("_GALITEMS1")},
                                                        {"ARR", Value::character("xxitems")},
                                                        {"XX", Value::character("m.xxit")},
                                                        {"NV", Value::character("m.noit")},
                                                        {"NO", Value::character("it")},
                                                        {"NC", Value::numeric(3, 0)},
                                                        {"WA", Value::numeric(kw::core::kCatalogLinesArea, 0)},
                                                        {"SELECT", Value::character("x_id, RECNO(), z_id")},
                                                        {"WHERE", Value::character(".F.")},
                                                        {"NOMESS", Value::character("(no products)")},
                                                        {"COL_WIDTH", Value::character("120,1,80,1,300")},
                                                        {"ARR_PROMPT", Value::character("Style,Colour,Description")},
                                                        {"COL_SORT", Value::character("1,3,5")}};
        // A field the opened table does not have is skipped, so replace() is called for existing
        // fields alone. A misspelt name in the list above is therefore passed over without an
        // error.
        for (const auto& [name, v] : fields)
            if (arr.fieldIndex(name) >= 0)
                arr.replace(name, v);
        arr.flush();
    }
};

// Keeps the installation alive between the build step and the clean-up step; the form is destroyed
// in between.
std::shared_ptr<ProductListProgram> program;

class GalleryProductList : public kw::lists::frm_lst {
public:
    GalleryProductList()
    {
        setObjectName("frm_lst");
        setProperty("item_array_id", "_GALITEMS1");
    }

protected:
    // These three overrides are empty, so a call from the base form changes nothing and the array
    // keeps the rows the build step wrote.
    void scan_lin_bcode_find() override {}
    void scan_x_id_validate() override {}
    void Add_Line_Item() override {}
};

} // namespace

KW_GALLERY_SCREEN(frm_lst)
{
    return GalleryScreen{"frm_lst",
                         [] {
                             program = std::make_shared<ProductListProgram>();
                             auto* f = new GalleryProductList;
                             f->setModal(false);
                             std::vector<Value> none;
                             f->create(none);
                             kw::rt::Globals& g = kw::core::programRuntime().globals;
                             const char* rows[][5] = {{"A100", "", "NAVY", "", "Alpine parka"},
                                                      {"A120", "", "RED", "", "Rain shell"},
                                                      {"B250", "", "STONE", "", "Rock trousers"}};
                             g.dimension("xxitems", 3, 5, kw::rt::VarScope::Public);
                             // The C++ rows count from 0 and the array elements from 1, so
                             // rows[1][2], RED, lands in element (2, 3). Columns 2 and 4 get
                             // blanks, matching the two columns of width 1.
                             for (int r = 0; r < 3; ++r)
                                 for (int c = 0; c < 5; ++c)
                                     g.setElement("xxitems", r + 1, c + 1, Value::character(rows[r][c]));
                             // The count has to match the three rows dimensioned above, and both
                             // have to be in place before Requery() reads the list again.
                             f->setNrecords(3);
                             f->setListName("Spring catalog picks");
                             f->setLmodified(true);
                             f->list()->Requery();
                             f->Show();
                             QApplication::setActiveWindow(f);
                             return f;
                         },
                         {"frm_lst", "Xxlistview1", "txt_noitems", "Cnt_line_search1", "Cmd_long_bar1", "cmd_open",
                          "cmd_delete", "cmd_save", "cmd_clear", "cmd_send", "cmd_pa", "cmd_close"},
                         {640, 460},
                         [] { program.reset(); }};
}

} // namespace kw::test
