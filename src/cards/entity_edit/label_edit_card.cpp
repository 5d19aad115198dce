// The label card: the header edits everything a label has; the card adds its layout and saves
// the label once more when it closes.

#include "cards/entity_edit/kind_cards.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "workspace/labels.h"

namespace entity_edit {

namespace {

constexpr std::string_view LabelEditLayout = "layouts/card/label_edit.xml";

class LabelEditCard final : public KindCard {
public:
    LabelEditCard(EntityEditor::Context context, db::LabelData& label) : context_(std::move(context)), label_(label) {
        gui::loadLayout(*context_.container, LabelEditLayout);
    }

    ~LabelEditCard() override {
        // A label that was never stored has no row to write.
        if (!label_.id) return;
        workspace::labelSave(*context_.workspace, label_);
        if (context_.onChanged) context_.onChanged();
    }

private:
    EntityEditor::Context context_;
    db::LabelData& label_;
};

}  // namespace

uniqptr<KindCard> createLabelEditCard(EntityEditor::Context context, db::LabelData& label) {
    return std::make_unique<LabelEditCard>(std::move(context), label);
}

gui::LayoutContract labelEditLayoutContract() { return {std::string(LabelEditLayout), {}}; }

}  // namespace entity_edit
