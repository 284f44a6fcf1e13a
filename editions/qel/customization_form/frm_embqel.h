#pragma once
// The QEL customization form "Customization Specifications" for the current
// working line: the tape (chosen by the edition program among all, generic,
// the customer's or previously used tapes), three personalization lines,
// the placement and the colour direction, written straight into the
// working row. Start, tape choice, Save, Refresh and Cancel go to the
// edition program xxEsvQel with the form; the enabled state of every
// control is the answer of xxEsrQel for its enable key. Closing puts Up and
// Down into the keyboard buffer, so that the size-run cell that opened the
// form does not take Enter again.
#include "classes/base_form/form_variants.h"

#include <QString>

#include <utility>
#include <vector>

namespace kw::classes {
class cnt_pick_code_desc_ord;
class txt_base;
} // namespace kw::classes

namespace kw::editions::qel {

class frm_embqel : public classes::frm_inside_screen {
    Q_OBJECT
    Q_PROPERTY(bool orig_id MEMBER orig_id_)
    Q_PROPERTY(int ntapenumber MEMBER ntapenumber_)
    Q_PROPERTY(QString field_emb_kb1 MEMBER field_emb_kb1_)
    Q_PROPERTY(QString field_emb_kb2 MEMBER field_emb_kb2_)
    Q_PROPERTY(QString field_emb_kb3 MEMBER field_emb_kb3_)
    Q_PROPERTY(QString field_emb_roy MEMBER field_emb_roy_)
    Q_PROPERTY(QString orig_kb1 MEMBER orig_kb1_)
    Q_PROPERTY(QString orig_kb2 MEMBER orig_kb2_)
    Q_PROPERTY(QString orig_kb3 MEMBER orig_kb3_)
    Q_PROPERTY(QString orig_roy MEMBER orig_roy_)

public:
    explicit frm_embqel(QWidget* parent = nullptr);

    // ChooseTape of xxEsvQel with the word; the placement next unless
    // nothing was chosen.
    Q_INVOKABLE void choosetape(const QString& word);
    // The notice that the text lines take mixed case and numbers.
    Q_INVOKABLE void upperlower();

protected:
    bool onLoad() override;
    void createControls() override;
    bool onInit(std::vector<rt::Value>& args) override;
    void onActivate() override;
    void onRefresh() override;
    rt::Value onUnload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void formSave(const char* word);
    QString tapeNumberShown() const;

    std::vector<std::pair<QWidget*, const char*>> enableKeys_;
    classes::txt_base* tape_ = nullptr;
    classes::cnt_pick_code_desc_ord* placement_ = nullptr;
    classes::cnt_pick_code_desc_ord* colorDir_ = nullptr;
    QWidget* cancel_ = nullptr;
    bool orig_id_ = false;
    int ntapenumber_ = 1;
    QString field_emb_kb1_, field_emb_kb2_, field_emb_kb3_, field_emb_roy_;
    QString orig_kb1_, orig_kb2_, orig_kb3_, orig_roy_;
};

} // namespace kw::editions::qel
