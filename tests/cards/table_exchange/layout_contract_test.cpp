// The two layouts of the table exchange offer what their windows fetch, and every test of this
// binary fails a window that fetches a widget its layout contract lacks.

#include <gtest/gtest.h>

#include "cards/table_exchange/table_exchange_layout_contracts.h"
#include "cards/table_exchange/table_exchange_test_support.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "support/layout_contract_check.h"

namespace {

[[maybe_unused]] testing::Environment* const TableExchangeLayoutContractCheck = testing::AddGlobalTestEnvironment(
    new test_support::LayoutContractCheck([](gui::LayoutContracts& contracts) {
        gui::registerToolkitLayoutContracts(contracts);
        registerTableExchangeLayoutContracts(contracts);
    }));

using TableExchangeLayouts = table_exchange_test::WindowFixture;

TEST_F(TableExchangeLayouts, OfferTheWidgetsTheirWindowsFetch) {
    gui::LayoutContracts contracts;
    registerTableExchangeLayoutContracts(contracts);
    ASSERT_EQ(contracts.all().size(), 2u);
    for (const gui::LayoutContract& contract : contracts.all()) {
        SCOPED_TRACE(contract.file);
        auto holder = gui::makeChild<gui_test::TestWidget>(*root);
        holder->setDimensions({300, 300});
        gui::XmlLayout layout = gui::loadLayout(*holder, contract.file);
        for (const gui::LayoutContractElement& element : contract.elements)
            EXPECT_NE(layout.getElement(element.id, element.kind), nullptr) << element.id;
        holder->removeFromParent();
    }
}

}  // namespace
