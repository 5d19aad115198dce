#pragma once
// media::AssemblingModel: what a montage media holds of its montage document. The montage
// library registers a factory at start-up that makes its live model; without one (workspace
// tests, headless openers) this base keeps the document exactly as it was read, together with the
// media its strips name, so that loading and saving a montage never changes it.

#include <string>
#include <vector>

#include "util/co/task.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;

namespace ojson {
class Object;
}

namespace media {

class Assembling;

class AssemblingModel {
public:
    explicit AssemblingModel(Assembling& owner) : owner_(owner) {}
    virtual ~AssemblingModel();
    AssemblingModel(const AssemblingModel&) = delete;
    AssemblingModel& operator=(const AssemblingModel&) = delete;

    // Writes the montage document into `out`.
    virtual void toJson(ojson::Object& out) const;
    // Reads a montage document; false when it lacks what the model needs.
    virtual co::Task<bool> parseJSON(const ojson::Object& in);
    // The media that the montage's strips show.
    virtual std::vector<MediaID> dependencyIds() const;

    Assembling& owner() const { return owner_; }

private:
    Assembling& owner_;
    // Compact text of the kept document; empty before the first read.
    std::string document_;
};

// Makes the live model of a montage; may return null, which keeps the base.
using AssemblingModelFactory = Func<uniqptr<AssemblingModel>(Workspace& workspace, Assembling& owner)>;

// The executable registers the factory at start-up, tests register their own; an empty function
// removes it.
void setAssemblingModelFactory(AssemblingModelFactory factory);
uniqptr<AssemblingModel> makeAssemblingModel(Workspace& workspace, Assembling& owner);

}  // namespace media
