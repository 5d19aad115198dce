// The two layouts of the export and import cards offer what the cards fetch.

#include "cards/export3/export3_layout_contracts.h"
#include "cards/export3/export3_test_support.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"

namespace {

using Export3Layouts = export3_test::CardFixture;

TEST_F(Export3Layouts, OfferTheWidgetsTheCardsFetch) {
    gui::LayoutContracts contracts;
    registerExport3LayoutContracts(contracts);
    ASSERT_EQ(contracts.all().size(), 2u);
    for (const gui::LayoutContract& contract : contracts.all()) {
        SCOPED_TRACE(contract.file);
        auto holder = gui::makeChild<gui_test::TestWidget>(*root);
        holder->setDimensions({500, 400});
        gui::XmlLayout layout = gui::loadLayout(*holder, contract.file);
        for (const gui::LayoutContractElement& element : contract.elements)
            EXPECT_NE(layout.getElement(element.id, element.kind), nullptr) << element.id;
        holder->removeFromParent();
    }
}

}  // namespace
