"""Records: the command's JSON objects with attribute access."""


class Record:
    """One record, with the JSON's keys as attributes (record.julian.year).

    A nested object is a Record too, a list a list; record.to_dict() gives
    the JSON's object back as nested dicts, record["julianDayNumber"] a field
    by its key.
    """

    __slots__ = ("_fields",)

    def __init__(self, fields: dict):
        object.__setattr__(self, "_fields", fields)

    def __getattr__(self, key):
        try:
            return _wrapped(self._fields[key])
        except KeyError:
            raise AttributeError(key) from None

    def __setattr__(self, key, value):
        raise AttributeError("a record is read-only")

    def __getitem__(self, key):
        return _wrapped(self._fields[key])

    def __contains__(self, key):
        return key in self._fields

    def __iter__(self):
        return iter(self._fields)

    def keys(self):
        return self._fields.keys()

    def __dir__(self):
        return list(self._fields)

    def __eq__(self, other):
        return isinstance(other, Record) and self._fields == other._fields

    def __hash__(self):
        return hash(repr(self))

    def __repr__(self):
        inner = ", ".join(f"{key}={_wrapped(value)!r}" for key, value in self._fields.items())
        return f"Record({inner})"

    def to_dict(self) -> dict:
        """The record as the command's JSON object, in nested dicts (a copy)."""
        import copy

        return copy.deepcopy(self._fields)


def _wrapped(value):
    if isinstance(value, dict):
        return Record(value)
    if isinstance(value, list):
        return [_wrapped(item) for item in value]
    return value
