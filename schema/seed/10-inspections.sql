-- The gazebo sets offered on the gazebo inspection.

INSERT INTO gazebo (gaznr) VALUES ('GZ0001'), ('GZ0002'), ('GZ0003'), ('GZ0004');
