#pragma once

// Looking into a GLB file without importing its meshes: the layers and course-data blobs of a
// file we exported, and the pictures of a mod's file that will show white.

#include <string>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov {

/// The layer names of the default scene's roots, in order. Throws what `parse_glb` throws.
std::vector<std::string> glb_layers(ByteSpan bytes);

using GlbBlobs = std::vector<std::pair<std::string, Bytes>>;

/// The named blobs of the roots' "course data", in file order. Throws what `parse_glb` throws and
/// FormatError "glTF: a course section is malformed" for data that is not base64.
GlbBlobs glb_blobs(ByteSpan bytes);

/// One English message per picture that will show white, in image order. Never throws: a file it
/// cannot read has no warnings.
std::vector<std::string> glb_image_warnings(ByteSpan bytes);

}  // namespace trov
