/*
 * Gives each moment its own vibration length, 15, 35 or 120, and sends none while the listener's
 * volume is zero or below.
 */
#include "shared/haptic_pulse.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/system/haptics.hpp"

void HapticPulse(HapticMoment moment) {
    if (qw::AudioListener::volume <= 0) return;
    switch (moment) {
        case HapticMoment::pickup:
            qw::Vibrate(15);
            break;
        case HapticMoment::stomp:
            qw::Vibrate(35);
            break;
        case HapticMoment::fall:
            qw::Vibrate(120);
            break;
    }
}
