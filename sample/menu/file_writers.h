#pragma once

#include "menu/files/mbl_file.h"
#include "menu/files/pmb_file.h"

namespace trov::sample {

/// `page_size` picks the form: 260, or 132 or 100 for the short ones.
Bytes write_mbl(const std::vector<menu::MblPage>& pages, std::uint32_t page_size = 260);

/// `images` are Tex1 sets; all but the smallest are stored gzipped.
Bytes write_pmb(const std::vector<menu::Page>& pages, const std::vector<Bytes>& images,
                std::uint32_t name_width = 64);

struct NamedTex1 {
    std::string name;
    Bytes set;
};

Bytes write_imgs(const std::vector<NamedTex1>& images);

}  // namespace trov::sample
