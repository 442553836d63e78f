#pragma once

namespace trov {

class App;
class Question;

/// Asks "Leave Trovale?" before the program's own front screens end it, so that Back pressed
/// once too often does not. The question opens on Cancel. Main thread only.
void ask_to_quit(Question& question, App& app);

}  // namespace trov
