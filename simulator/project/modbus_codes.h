#pragma once
// The Modbus function and exception codes the program names (Modbus Application Protocol 1.1b3,
// sections 6 and 7), in one place: the family's rules, the exchange's texts and the comm log's
// decoding read them from here.

namespace sim::modbus {

enum Function : int {
    kReadCoils = 0x01,
    kReadDiscreteInputs = 0x02,
    kReadHoldingRegisters = 0x03,
    kReadInputRegisters = 0x04,
    kWriteSingleCoil = 0x05,
    kWriteSingleRegister = 0x06,
    kWriteMultipleCoils = 0x0F,
    kWriteMultipleRegisters = 0x10,
    kMaskWriteRegister = 0x16,
};

// An exception reply's function code is the request's with this bit set.
constexpr int kExceptionBit = 0x80;

enum Exception : int {
    kIllegalFunction = 1,
    kIllegalDataAddress = 2,
    kIllegalDataValue = 3,
    kSlaveDeviceFailure = 4,
    kAcknowledge = 5,
    kSlaveDeviceBusy = 6,
};

// The exception's name as the protocol gives it ("illegal data address"); "" for a code it does not name.
constexpr const char* ExceptionName(int code) {
    switch (code) {
        case kIllegalFunction:
            return "illegal function";
        case kIllegalDataAddress:
            return "illegal data address";
        case kIllegalDataValue:
            return "illegal data value";
        case kSlaveDeviceFailure:
            return "slave device failure";
        case kAcknowledge:
            return "acknowledge";
        case kSlaveDeviceBusy:
            return "slave device busy";
        default:
            return "";
    }
}

}  // namespace sim::modbus
