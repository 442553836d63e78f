/*
 * Numbers the stretches of a logged run and stores a snapshot for each in the flow's marks, where
 * logger_start opens an entry and logger_end adds its time and its count of pad frames.
 */
#include "sim/race/flow/step/logger.h"

#include "sim/course/course_query.h"
#include "sim/race/flow/step/ghost.h"

namespace trov::sim::exact {

bool logs_several_laps(const RaceFlowInputs& inputs) {
    return is_licence(inputs.conductor) && inputs.finish_kind == kFinishAfterLaps &&
           inputs.config_laps != 1;
}

int logger_entry(const Car& car, bool closing, const RaceFlowInputs& inputs) {
    if (!logs_several_laps(inputs)) {
        // Here closing makes no difference, so a stretch has to be closed before x493 moves on.
        return car.x493;
    }
    return (car.laps - 1) * (inputs.course->logger_marks() + 1) + car.x493 - (closing ? 1 : 0);
}

void logger_start(FlowStep& step, int index, int mark, const Crossing& line) {
    std::map<int, Snapshot>& marks = step.flow.marks_of(index);
    std::uint32_t frame = step.inputs.logger_words[index];
    // contains is asked first because operator[] would create mark 0.
    if (step.inputs.logger_flags[index] && mark != 0 && marks.contains(0)) {
        frame -= marks[0].frame;
    }
    take_snapshot(step, index, line, marks[mark]);
    marks[mark].frame = frame;
}

void logger_end(FlowStep& step, int index, int mark, std::uint32_t time) {
    // Sent even when no marks are kept.
    step.emit(RaceEvent::Kind::logger_mark, step.cars[index].index);
    if (step.inputs.keep_marks) {
        Snapshot& snapshot = step.flow.marks_of(index)[mark];
        snapshot.time = time;
        snapshot.frames = step.inputs.logger_words[index] - snapshot.frame;
    }
}

}  // namespace trov::sim::exact
