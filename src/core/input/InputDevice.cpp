#include "core/input/InputDevice.h"

#include "core/text/StringUtil.h"

IInputDevice::IInputDevice(const char* name) : m_name(name) {
    InputDevicePool::GetInstance()->RegisterDevice(this);
}

IInputDevice::~IInputDevice() {
    // At process exit the pool may already be gone; then there is nothing to leave.
    if (InputDevicePool::Exists())
        InputDevicePool::GetInstance()->UnRegisterDevice(this);
}

IInputDevice* InputDevicePool::GetDevice(const char* name) const {
    CriticalSection::BlockLock hold(m_lock);
    for (IInputDevice* device : m_devices)
        if (QEL::StringCmpA_i(device->GetName(), name) == 0)
            return device;
    return nullptr;
}

void InputDevicePool::RegisterDevice(IInputDevice* device) {
    CriticalSection::BlockLock hold(m_lock);
    for (IInputDevice* known : m_devices)
        if (known == device)
            return;
    m_devices.Push(device);
}

void InputDevicePool::UnRegisterDevice(IInputDevice* device) {
    CriticalSection::BlockLock hold(m_lock);
    for (int i = 0; i < m_devices.Count(); ++i)
        if (m_devices[i] == device) {
            m_devices.Remove(i);
            return;
        }
}
