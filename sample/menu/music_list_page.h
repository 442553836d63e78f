#pragma once

namespace trov::sample {

class MenuSetWriter;
class PageWriter;

/// The options' page "music/music", with a link to it on `from`, where cancel returns: the area
/// of the race music list and the templates it is built from.
void add_music_list_page(MenuSetWriter& set, PageWriter& from);

}  // namespace trov::sample
