#pragma once
// gui::bindDragFloat: keeps a numeric drag field and an observable float in step both ways, the
// twin of bindCheckBox and bindColorSelector. The field shows every new value of the observable
// (and reports it to onChange); a value the user drags is written into the observable, which
// emits only when it really changed.

#include "util/co/watcher.h"
#include "util/types.h"

template <class T>
struct Observable;

namespace gui {

class Drag;

// Shows the current value without notification. The model-to-field half lives as long as the
// field, the field-to-model half as long as `owner`; `value` must outlive `owner`. Binding calls
// nothing.
void bindDragFloat(Drag& drag, WatcherMaster& owner, Observable<float>& value, Func<void(float)> onChange = {});

}  // namespace gui
