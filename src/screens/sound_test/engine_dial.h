#pragma once

namespace trov {

class Ui;

/// The rev counter of the engine bench: ticks every 500 rpm up to the thousand above the
/// redline, numbered every thousand, red from the redline on, and the needle at `rpm`.
void draw_rev_counter(Ui& ui, float redline, float rpm);

}  // namespace trov
