#pragma once
// The layouts of the media pickers and the (id, kind) pairs their screens fetch.

#include "gui/layout/layout_contract.h"

void registerPickersLayoutContracts(gui::LayoutContracts& contracts);
