/*
 * Builds a model, converts it to GLB bytes in memory and only then touches the disk. A
 * std::exception on the way, like a failed write, ends as a status line and a log warning.
 */
#include "screens/viewers/viewer_export.h"

#include <exception>

#include "core/files/host_files.h"
#include "core/log/log.h"
#include "model/gltf/export/glb_export.h"

namespace trov {

ViewerExportResult export_viewed_model(const std::function<scene::Model()>& build, int lod,
                                       const std::string& data_dir, const std::string& folder,
                                       const std::string& file) {
    // The result starts as an error, and only a finished write clears that.
    ViewerExportResult result;
    try {
        const scene::Model model = build();
        GlbExportOptions options;
        options.lod = lod;
        const Bytes bytes = export_glb(model, options);
        // Folder "cars", file "x" and level 1 give exports/cars/x_lod1.glb; level 0 or -1 gives
        // exports/cars/x.glb.
        const std::string relative = "exports/" + folder + "/" + file +
                                     (lod >= 1 ? "_lod" + std::to_string(lod) : "") + ".glb";
        // No separator is added here, so data_dir must end with one.
        const std::string path = data_dir + relative;
        // The folder has to exist before the file, and if it can't be made no write is tried.
        if (host_make_dir(data_dir + "exports/" + folder) && write_host_file(path, bytes)) {
            result = {"Saved " + relative, false};
            log_message(LogLevel::info, "Viewer: saved %s (%zu bytes)", path.c_str(), bytes.size());
        } else {
            result.status = "Could not save " + path;
            log_message(LogLevel::warning, "Viewer: %s", result.status.c_str());
        }
    } catch (const std::exception& error) {
        result.status = std::string("Could not export: ") + error.what();
        log_message(LogLevel::warning, "Viewer: %s", result.status.c_str());
    }
    return result;
}

}  // namespace trov
