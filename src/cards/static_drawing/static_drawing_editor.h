#pragma once
// StaticDrawingEditor: the editor that draws on a still frame and saves the drawing as a static
// drawing media. This is a stand-in until the static drawing editor is built: it keeps what it
// was opened with (the background frame, the finish callable, the target directory) and draws
// nothing, so that the player can open it on the current frame.

#include "util/types.h"

class Texture;
class Workspace;

namespace media {
class Directory;
}

namespace gui {
class Widget;
}

struct StaticDrawingSetup {
    // The frame drawn on.
    Shared<Texture> background;
    // Run when the user finishes the drawing.
    Func<void()> onFinish;
    // The media directory a saved drawing goes into.
    Func<Shared<media::Directory>()> targetDirectory;
};

class StaticDrawingEditor {
public:
    StaticDrawingEditor(gui::Widget& parent, Workspace& workspace, Func<void()> onClose, StaticDrawingSetup setup);
    ~StaticDrawingEditor();
    StaticDrawingEditor(const StaticDrawingEditor&) = delete;
    StaticDrawingEditor& operator=(const StaticDrawingEditor&) = delete;

    const StaticDrawingSetup& setup() const { return setup_; }
    Workspace& workspace() const { return workspace_; }
    gui::Widget& parent() const { return parent_; }
    // Where a drawing saved now would go; null without a provider.
    Shared<media::Directory> targetDirectory();
    // What the user's close and finish would do.
    void close();
    void finish();

private:
    gui::Widget& parent_;
    Workspace& workspace_;
    Func<void()> onClose_;
    StaticDrawingSetup setup_;
};
