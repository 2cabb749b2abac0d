#pragma once
// Tells whether a component's timed routine is still alive, so that the component can start it
// again when its object is switched back on (switching an object off stops its routines).

namespace game {

// Lives in the routine's frame: set while the frame exists, cleared when the world destroys the
// frame (the routine stopped or ended). The world stops a component's routines before the
// component goes, so the flag always outlives the frame.
class RoutineFlag {
  public:
    explicit RoutineFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RoutineFlag() { m_flag = false; }
    RoutineFlag(const RoutineFlag&) = delete;
    RoutineFlag& operator=(const RoutineFlag&) = delete;

  private:
    bool& m_flag;
};

}  // namespace game
