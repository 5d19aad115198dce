#include "cards/pickers/pickers_layout_contracts.h"

#include "cards/pickers/media_dir_creator_dialog.h"
#include "cards/pickers/select_media_dialog.h"

void registerPickersLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(selectMediaDialogDirModeLayoutContract());
    contracts.add(mediaDirCreatorDialogLayoutContract());
}
