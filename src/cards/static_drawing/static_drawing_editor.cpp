#include "cards/static_drawing/static_drawing_editor.h"

#include "workspace/media/directory.h"

StaticDrawingEditor::StaticDrawingEditor(gui::Widget& parent, Workspace& workspace, Func<void()> onClose,
                                         StaticDrawingSetup setup)
    : parent_(parent), workspace_(workspace), onClose_(std::move(onClose)), setup_(std::move(setup)) {}

StaticDrawingEditor::~StaticDrawingEditor() = default;

Shared<media::Directory> StaticDrawingEditor::targetDirectory() {
    return setup_.targetDirectory ? setup_.targetDirectory() : nullptr;
}

void StaticDrawingEditor::close() {
    if (onClose_) onClose_();
}

void StaticDrawingEditor::finish() {
    if (setup_.onFinish) setup_.onFinish();
}
