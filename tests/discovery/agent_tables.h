// Profile tables for the test snmpd: the override cells of device rows under the table root,
// with the row index as "1.ROW" like the printer's.
#pragma once

#include <string>
#include <vector>

#include "spool_values.h"
#include "support/snmp_agent.h"

inline std::vector<testsupport::AgentCell> profileTableCells(const std::vector<DeviceRow>& rows) {
    const std::string root = ".1.3.6.1.4.1.52731.1.1.1.1.6.13.1.1.";
    std::vector<testsupport::AgentCell> cells;
    for (const DeviceRow& r : rows) {
        const std::string row = ".1." + std::to_string(r.row);
        cells.push_back({root + "1" + row, "integer", std::to_string(r.index)});
        cells.push_back({root + "2" + row, "integer", std::to_string(r.location)});
        cells.push_back({root + "3" + row, "octet_str", r.profileName});
        cells.push_back({root + "4" + row, "octet_str", r.fileName});
        cells.push_back({root + "5" + row, "integer", std::to_string(r.profileClass)});
        cells.push_back({root + "7" + row, "integer", std::to_string(r.availability)});
    }
    return cells;
}
