#pragma once
// Choosing a picture file: the file selector, then the chosen file decoded to RGBA and scaled to
// at most 256 pixels wide for the caller (the entity edit card's pictures). A file that does not
// decode shows an error notification instead.

#include <string>

#include "util/image/image.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

namespace gui {

class FileSelector;
struct FileSelectorServices;
class Widget;

inline constexpr i32 PickedImageMaxWidth = 256;

// The size a picture of that size is delivered at: at most 256 wide, the aspect kept with the
// height truncated, and at least one pixel high (a very wide strip would otherwise get none).
GenericVec::Vec2<i32> pickedImageSize(i32 width, i32 height);

// The RGBA picture scaled down by averaging the source pixels each target pixel covers.
::Image scaleRgbaArea(const ::Image& source, i32 width, i32 height);

// The file decoded, converted to RGBA and scaled to pickedImageSize; nothing when it cannot be
// read or does not decode.
Optional<::Image> loadPickedImage(const std::string& path);

// Opens the file selector and keeps its handle in the slot (a handle held before is destroyed).
// The first chosen file is loaded and handed to onImage, which may take its pixels over; a file
// that does not decode shows the error notification "FAILED_TO_LOAD_IMAGE" on the parent.
// Afterwards, and after a cancel, the slot is emptied. The parent and the slot must outlive the
// handle in the slot.
void pickImageFile(uniqptr<FileSelector>& slot, FileSelectorServices services, Widget& parent,
                   Func<void(::Image&)> onImage);

}  // namespace gui
